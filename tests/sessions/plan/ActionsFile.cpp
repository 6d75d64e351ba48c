// The actions file: one action a line, a verb and its values, texts quoted as in the
// scenario language (its lexer reads them here too).
#include "quorlscript/ScenarioLexer.h"
#include "quorlscript/Script.h"
#include "tests/sessions/plan/ActionOf.h"

#include <charconv>
#include <climits>
#include <stdexcept>

namespace sessions
{

namespace
{

// What follows a verb.
enum class Shape
{
    None,
    Number, // a decimal number, at least the verb's least value
    Text,   // a quoted text
    Dialog, // an ending, then `keep` or a quoted text
    Ending, // an ending other than ok
};

// One row of the table that both directions share: FormatAction finds it by the verb's value,
// LineReader by its name. The shape decides what is written after the name and what is demanded
// there on reading.
struct VerbForm
{
    Verb verb;
    std::string_view name;
    Shape shape;
    // INT_MIN sets no bound beyond that of int, so select_line may be given -1, while wait has 0
    // here and refuses it.
    int least = INT_MIN; // Number
};

// In the order of Verb.
constexpr VerbForm kVerbForms[] = {
    {Verb::Click, "click", Shape::Number},
    {Verb::CheckSave, "check_save", Shape::None},
    {Verb::SensorText, "sensor_text", Shape::Text},
    {Verb::SelectLine, "select_line", Shape::Number},
    {Verb::FingerData, "finger_data", Shape::Dialog},
    {Verb::About, "about", Shape::None},
    {Verb::Wait, "wait", Shape::Number, 0},
    {Verb::Close, "close", Shape::Ending},
};
constexpr bool FormsInVerbOrder()
{
    // FormatAction uses the verb's value as an index, so a row out of place would write another
    // verb's name and shape.
    for (size_t i = 0; i < std::size(kVerbForms); ++i)
        if (static_cast<size_t>(kVerbForms[i].verb) != i)
            return false;
    // The loop alone would pass a table cut short at its end, so the count must reach Close as
    // well.
    return std::size(kVerbForms) == static_cast<size_t>(Verb::Close) + 1;
}
static_assert(FormsInVerbOrder(), "kVerbForms must list every Verb in order");

// In the order of Ending.
constexpr std::string_view kEndingNames[] = {"ok", "cancel_button", "escape", "close_box"};
// This checks the count only. The order must be kept by hand, because EndingName indexes the list
// by the enum's value and EndingOf casts the index back.
static_assert(std::size(kEndingNames) == static_cast<size_t>(Ending::CloseBox) + 1);

constexpr std::string_view kKeep = "keep";

std::string_view EndingName(Ending ending)
{
    return kEndingNames[static_cast<size_t>(ending)];
}

std::string FormatAction(const Action& action)
{
    const VerbForm& form = kVerbForms[static_cast<size_t>(action.verb)];
    std::string line(form.name);
    switch (form.shape)
    {
    case Shape::None:
        break;
    case Shape::Number:
        line += " " + std::to_string(action.number);
        break;
    case Shape::Text:
        line += " " + quorlscript::ScenarioQuote(action.text);
        break;
    case Shape::Dialog:
        line += " " + std::string(EndingName(action.ending)) + " " +
                (action.keep ? std::string(kKeep) : quorlscript::ScenarioQuote(action.text));
        break;
    case Shape::Ending:
        line += " " + std::string(EndingName(action.ending));
        break;
    }
    return line;
}

// Reads one line's tokens into an action; throws with the message alone (the caller adds the line).
class LineReader
{
public:
    // Takes the tokens over, so the references Value returns stay good while the action is read.
    explicit LineReader(std::vector<quorlscript::Token> tokens) : m_tokens(std::move(tokens)) {}

    Action Read()
    {
        const VerbForm& form = Form(m_tokens[0]);
        Action action = ActionOf(form.verb);
        switch (form.shape)
        {
        case Shape::None:
            break;
        case Shape::Number:
            action.number = Number(Value(1, "a number"), form.least);
            break;
        case Shape::Text:
            action.text = Text(Value(1, "a quoted text"));
            break;
        case Shape::Dialog: {
            action.ending = EndingOf(Value(1, "an ending"));
            const quorlscript::Token& what = Value(2, "keep or a quoted text");
            action.keep = !what.Quoted() && what.text == kKeep;
            if (!action.keep)
                action.text = Text(what);
            break;
        }
        case Shape::Ending:
            action.ending = EndingOf(Value(1, "an ending"));
            if (action.ending == Ending::Ok)
                throw std::invalid_argument("close wants cancel_button, escape or close_box, not ok");
            break;
        }
        if (m_tokens.size() > m_used)
            throw std::invalid_argument("too many values for " + std::string(form.name));
        return action;
    }

private:
    static const VerbForm& Form(const quorlscript::Token& token)
    {
        // A quoted token never matches, even if its text is a verb's name.
        for (const VerbForm& form : kVerbForms)
            if (!token.Quoted() && token.text == form.name)
                return form;
        throw std::invalid_argument("unknown action " + token.text);
    }
    // The value at `index`, which must be there.
    const quorlscript::Token& Value(size_t index, const char* what)
    {
        if (index >= m_tokens.size())
            throw std::invalid_argument(m_tokens[0].text + " wants " + what);
        m_used = index + 1;
        return m_tokens[index];
    }
    static int Number(const quorlscript::Token& token, int least)
    {
        const std::string& text = token.text;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole token must be the number: "3a" stops before its end, "99999999999" is out of
        // range for int, and "+4" fails because from_chars takes no plus sign.
        if (token.Quoted() || text.empty() || error != std::errc() || end != text.data() + text.size() || value < least)
            throw std::invalid_argument("bad number " + text);
        return value;
    }
    static std::string Text(const quorlscript::Token& token)
    {
        if (token.quoteStart != 0)
            throw std::invalid_argument("not a quoted text: " + token.text);
        return token.text;
    }
    static Ending EndingOf(const quorlscript::Token& token)
    {
        for (size_t i = 0; i < std::size(kEndingNames); ++i)
            if (!token.Quoted() && token.text == kEndingNames[i])
                return static_cast<Ending>(i);
        throw std::invalid_argument("unknown ending " + token.text);
    }

    std::vector<quorlscript::Token> m_tokens;
    // Starts at 1 because the verb itself is token 0; a verb without values leaves it there.
    size_t m_used = 1;
};

} // namespace

// Each action ends with a newline, the last one too. ParseActions accepts the result only if the
// list ends with its one close.
std::string FormatActions(const std::vector<Action>& actions)
{
    std::string text;
    for (const Action& action : actions)
        text += FormatAction(action) + '\n';
    return text;
}

std::vector<Action> ParseActions(std::string_view text)
{
    std::vector<Action> actions;
    int number = 0;
    const auto fail = [&](const std::string& message) {
        throw std::invalid_argument("line " + std::to_string(number) + ": " + message);
    };
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        auto tokens = quorlscript::Tokenize(line);
        if (!tokens)
            fail(tokens.Error());
        if (!actions.empty() && actions.back().verb == Verb::Close)
            fail("an action after close");
        try
        {
            actions.push_back(LineReader(std::move(*tokens)).Read());
        }
        catch (const std::invalid_argument& e)
        {
            fail(e.what());
        }
    }
    ++number;
    if (actions.empty() || actions.back().verb != Verb::Close)
        fail("the actions end without close");
    return actions;
}

} // namespace sessions

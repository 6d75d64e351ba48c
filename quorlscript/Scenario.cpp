#include "quorlscript/Scenario.h"
#include "quorlscript/Numbers.h"
#include "quorlscript/ScenarioLexer.h"
#include "quorlscript/Script.h"
#include "quorlscript/Suggest.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace quorlscript
{

namespace
{

constexpr std::string_view kEventThreads[] = {"creating", "other"};
constexpr std::string_view kSwipeLists[] = {"template", "feature"};

// Default capture images are numbered after the enrolment ones so that every swipe differs.
constexpr uint32_t kCaptureSeedBase = 100;

// The position counts from 1 and gives both the step and the seed: position 2 with base 100 has
// step 2 and seed 102.
Swipe DefaultSwipe(size_t position, uint32_t seedBase)
{
    Swipe swipe;
    swipe.step = static_cast<int32_t>(position);
    swipe.image.seed = seedBase + static_cast<uint32_t>(position);
    return swipe;
}

// Applies the lines of one file; remembers which default lists a file has replaced.
class Parser
{
public:
    explicit Parser(Scenario& scenario) : m_s(scenario) {}
    Parser(const Parser&) = delete; // its directives point into it
    Parser& operator=(const Parser&) = delete;

    Parsed<> Apply(const std::vector<Token>& t)
    {
        const std::string& name = t[0].text;
        if (!t[0].Quoted())
            for (const Directive& directive : m_directives)
                if (name == directive.name)
                {
                    const size_t values = t.size() - 1;
                    if (directive.values && values != *directive.values)
                        return Fail(*directive.values == 0 ? "takes no value"
                                    : *directive.values == 1
                                        ? "takes one value"
                                        : "takes " + std::to_string(*directive.values) + " values");
                    return directive.apply(t);
                }
        std::vector<std::string_view> names;
        for (const Directive& directive : m_directives)
            names.push_back(directive.name);
        return Fail("unknown directive " + name + DidYouMean(name, names));
    }

    // Whether the file declared a version this code does not read: then nothing of it is used.
    bool Newer() const { return m_newer; }
    // After any line but a blank line or a comment, a version line comes too late.
    void LinePassed() { m_versionPassed = true; }

private:
    static OptText Text(const Token& t) { return t.IsNull() ? OptText() : OptText(t.text); }
    // Lists a file gives line by line: its first line drops the default list.
    template <class T> static void Append(std::vector<T>& list, bool& replaced, T value)
    {
        if (!replaced)
            list.clear();
        replaced = true;
        list.push_back(std::move(value));
    }
    template <class Entry> Parsed<> Add(Parsed<Entry> entry)
    {
        if (!entry)
            return Fail(entry.Error());
        m_s.script.emplace_back(std::move(*entry));
        return Done{};
    }

    // A directive: its name, how many values it takes (none: it checks that itself) and
    // what it does with its line.
    struct Directive
    {
        std::string_view name;
        std::optional<size_t> values;
        std::function<Parsed<>(const std::vector<Token>&)> apply;
    };

    // Every directive of the language: the names a mistyped one is compared with, too.
    std::vector<Directive> Directives()
    {
        std::vector<Directive> d = {
            {"version", 1, [this](const auto& t) { return Version(t[1]); }},
            {"device", 2, [this](const auto& t) { return Device(t); }},
            {"result", 2, [this](const auto& t) { return Result(t); }},
            {"swipe", std::nullopt, [this](const auto& t) { return Swipe(t); }},
            {"call", std::nullopt, [this](const auto& t) { return Add(ParseScriptCall(t, false)); }},
            {"call_in_event", std::nullopt, [this](const auto& t) { return Add(ParseScriptCall(t, true)); }},
            {"event", std::nullopt, [this](const auto& t) { return Add(ParseScriptEvent(t)); }},
            {"hang", 2, [this](const auto& t) { return Hang(t); }},
            {"crash", 1, [this](const auto& t) { return Crash(t[1]); }},
            {"event_thread", 1, [this](const auto& t) { return EventThread(t[1]); }},
            {"template", 1, [this](const auto& t) { return ReadyText(true, t[1]); }},
            {"feature", 1, [this](const auto& t) { return ReadyText(false, t[1]); }},
        };
        for (const auto& text :
             {std::pair<std::string_view, OptText*>{"serial", &m_s.serial}, {"device_id", &m_s.deviceId}})
            d.push_back({text.first, 1, [field = text.second](const auto& t) {
                             *field = Text(t[1]);
                             return Parsed<>(Done{});
                         }});
        // The directives without a value: each switches one behaviour on.
        for (const auto& entry : {std::pair<std::string_view, bool*>{"create_fails", &m_s.createFails},
                                  {"no_events", &m_s.noEvents},
                                  {"no_dispatch", &m_s.noDispatch},
                                  {"advise_fails", &m_s.adviseFails},
                                  {"ready_first", &m_s.faults.readyFirst},
                                  {"leak_object", &m_s.faults.leakObject},
                                  {"lenient", &m_s.lenient}})
            d.push_back({entry.first, 0, [flag = entry.second](const auto&) {
                             *flag = true;
                             return Parsed<>(Done{});
                         }});
        for (IntegerField field : IntegerFields())
            d.push_back({field.name, 1, [field](const auto& t) -> Parsed<> {
                             auto v = field.atLeast ? ParseNumberAtLeast(field.name, t[1].text, *field.atLeast)
                                                    : ParseNumber(field.name, t[1].text, field.bits);
                             if (!v)
                                 return Fail(v.Error());
                             field.set(*v);
                             return Done{};
                         }});
        return d;
    }

    // A directive with one number: the width of the value it answers with, or its least value.
    struct IntegerField
    {
        std::string_view name;
        std::function<void(int32_t)> set;
        Bits bits = Bits::Long;
        std::optional<int32_t> atLeast; // none: any value of its width
    };

    // Setters rather than pointers, because some targets are plain int32_t and others, such as
    // deviceCount, are optional; assigning through a function suits both. The speed starts at 1
    // because delays are divided by it.
    std::vector<IntegerField> IntegerFields()
    {
        return {
            {"device_count", [this](int32_t v) { m_s.deviceCount = v; }, Bits::Short, std::nullopt},
            {"pid", [this](int32_t v) { m_s.pid = v; }, Bits::Long, std::nullopt},
            {"vid", [this](int32_t v) { m_s.vid = v; }, Bits::Long, std::nullopt},
            {"device_code", [this](int32_t v) { m_s.deviceCode = v; }, Bits::Short, std::nullopt},
            {"sensor_count", [this](int32_t v) { m_s.sensorCount = v; }, Bits::Short, std::nullopt},
            {"query_value", [this](int32_t v) { m_s.queryValue = v; }, Bits::Short, std::nullopt},
            {"score", [this](int32_t v) { m_s.score = v; }, Bits::Short, std::nullopt},
            {"score_unmatched", [this](int32_t v) { m_s.scoreUnmatched = v; }, Bits::Short, std::nullopt},
            {"ready_delay", [this](int32_t v) { m_s.readyDelay = v; }, Bits::Long, 0},
            {"speed", [this](int32_t v) { m_s.speed = v; }, Bits::Long, 1},
        };
    }

    Parsed<> ReadyText(bool enrol, const Token& value)
    {
        Append(enrol ? m_s.templateTexts : m_s.featureTexts, enrol ? m_templatesReplaced : m_featuresReplaced,
               Text(value));
        return Done{};
    }

    Parsed<> Version(const Token& value)
    {
        // A late version line would change how the lines already applied were read.
        if (m_versionPassed)
            return Fail("the version line comes first (after nothing but comments and blank lines)");
        m_versionPassed = true;
        auto version = ParseInteger(value.text);
        if (!version || *version < 1)
            return Fail("bad version " + value.text);
        if (*version > kScriptVersion)
        {
            m_newer = true;
            return Fail("version " + value.text + " is newer than this reader reads (" +
                        std::to_string(kScriptVersion) + "): the file is not used");
        }
        return Done{};
    }

    Parsed<> Device(const std::vector<Token>& t)
    {
        auto code = ParseNumber("device code", t[1].text, Bits::Short);
        if (!code)
            return Fail(code.Error());
        // The qualified name is needed because inside the class Device means this method.
        Append(m_s.devices, m_devicesReplaced, quorlscript::Device{*code, Text(t[2])});
        return Done{};
    }

    // An IQuorlCtrl method named by a bare word; null for none.
    static const quorl::CtrlMethod* MethodNamed(const Token& t)
    {
        return t.Quoted() ? nullptr : quorl::FindMethod(t.text);
    }
    // The same index that Scenario::Result uses, so what is stored here is found again by method.
    static size_t IndexOf(const quorl::CtrlMethod& method) { return static_cast<size_t>(quorl::IdOf(method)); }

    Parsed<> Result(const std::vector<Token>& t)
    {
        const quorl::CtrlMethod* method = MethodNamed(t[1]);
        // A method that answers no result code is known: its name is not what is wrong.
        if (!method || !method->coded)
            return Fail("unknown method " + t[1].text + (method ? "" : MethodSuggestion(t[1].text, true)));
        // A method that writes its result code writes 16 bits; OpenDeviceEx's is the status
        // it returns.
        const bool written = std::any_of(method->begin(), method->end(), [](const quorl::CtrlParam& p) {
            return p.direction == quorl::Direction::Out;
        });
        auto value = ParseNumber(method->name, t[2].text, written ? Bits::Short : Bits::Long);
        if (!value)
            return Fail(value.Error());
        m_s.results[IndexOf(*method)] = *value;
        return Done{};
    }

    // Any method may hang, the reserved ones too; a later line for the same method replaces
    // the earlier one.
    Parsed<> Hang(const std::vector<Token>& t)
    {
        const quorl::CtrlMethod* method = MethodNamed(t[1]);
        if (!method)
            return Fail("unknown method " + t[1].text + MethodSuggestion(t[1].text));
        auto ms = ParseNumberAtLeast("hang", t[2].text, 1);
        if (!ms)
            return Fail(ms.Error());
        m_s.faults.hangMs[IndexOf(*method)] = *ms;
        return Done{};
    }

    Parsed<> Crash(const Token& t)
    {
        const quorl::CtrlMethod* method = MethodNamed(t);
        if (!method)
            return Fail("unknown method " + t.text + MethodSuggestion(t.text));
        m_s.faults.crash[IndexOf(*method)] = true;
        return Done{};
    }

    Parsed<> EventThread(const Token& t)
    {
        const bool other = !t.Quoted() && t.text == "other";
        if (!other && (t.Quoted() || t.text != "creating"))
            return Fail("event_thread wants creating or other, not " + t.text + DidYouMean(t.text, kEventThreads));
        m_s.faults.eventsOnOwnThread = other;
        return Done{};
    }

    Parsed<> Swipe(const std::vector<Token>& t)
    {
        if (t.size() < 2)
            return Fail("missing template or feature");
        const bool enrol = t[1].text == "template";
        if (!enrol && t[1].text != "feature")
            return Fail("swipe wants template or feature, not " + t[1].text + DidYouMean(t[1].text, kSwipeLists));
        auto pairs = ParseKeyValues(t, 2);
        if (!pairs)
            return Fail(pairs.Error());
        auto& list = enrol ? m_s.enrolSwipes : m_s.captureSwipes;
        bool& replaced = enrol ? m_enrolReplaced : m_captureReplaced;
        const size_t position = (replaced ? list.size() : 0) + 1;
        quorlscript::Swipe swipe = DefaultSwipe(position, enrol ? 0 : kCaptureSeedBase);
        for (const KeyValue& pair : *pairs)
            if (auto applied = ApplySwipeKey(pair, swipe); !applied)
                return applied;
        Append(list, replaced, std::move(swipe));
        return Done{};
    }

    Scenario& m_s;
    bool m_devicesReplaced = false;
    bool m_enrolReplaced = false;
    bool m_captureReplaced = false;
    bool m_templatesReplaced = false;
    bool m_featuresReplaced = false;
    bool m_versionPassed = false;
    bool m_newer = false;
    // Made once a file: each applies its line to m_s.
    const std::vector<Directive> m_directives = Directives();
};

} // namespace

namespace
{

Parsed<ImageSpec> ParseImage(const KeyValue& pair)
{
    const std::string& value = pair.value;
    const auto body = [&](std::string_view prefix) -> std::optional<std::string> {
        if (value.compare(0, prefix.size(), prefix) != 0)
            return std::nullopt;
        return value.substr(prefix.size());
    };
    if (pair.isNull)
        return ImageSpec{ImageKind::Null, 0, {}, 0};
    if (auto text = body("hex:"))
        return ImageSpec{ImageKind::Hex, 0, std::move(*text), 0};
    if (auto seed = body("gen:"))
    {
        auto v = ParseNumber("image seed", *seed, Bits::Long);
        if (!v)
            return Fail(v.Error());
        return ImageSpec{ImageKind::Generated, static_cast<uint32_t>(*v), {}, 0};
    }
    if (auto fill = body("fill:"))
    {
        auto v = ParseInteger("0x" + *fill);
        if (!v || fill->size() > 2)
            return Fail("bad fill value " + *fill);
        return ImageSpec{ImageKind::Fill, 0, {}, static_cast<uint8_t>(*v)};
    }
    return Fail("bad image " + value);
}

} // namespace

Parsed<> ApplySwipeKey(const KeyValue& pair, Swipe& swipe)
{
    const std::string& key = pair.key;
    const std::string& value = pair.value;
    if (key == "image")
    {
        auto image = ParseImage(pair);
        if (!image)
            return Fail(image.Error());
        swipe.image = std::move(*image);
        return Done{};
    }
    if (key == "length")
    {
        auto v = ParseNumber(key, value, Bits::Long);
        if (!v)
            return Fail(v.Error());
        swipe.length = *v;
        return Done{};
    }
    if (key == "delay")
    {
        auto v = ParseNumberAtLeast(key, value, 0);
        if (!v)
            return Fail(v.Error());
        swipe.delay = *v;
        return Done{};
    }
    // The event's 16-bit parameters; the image is made with the values sent.
    const std::pair<std::string_view, int32_t*> shorts[] = {
        {"step", &swipe.step}, {"quality", &swipe.quality}, {"width", &swipe.width}, {"height", &swipe.height}};
    for (auto& [name, field] : shorts)
        if (key == name)
        {
            auto v = ParseNumber(key, value, Bits::Short);
            if (!v)
                return Fail(v.Error());
            *field = *v;
            return Done{};
        }
    return Fail("unknown swipe key " + key + DidYouMean(key, kSwipeKeys));
}

// Fields not set here keep the initial values of their structs, such as readyDelay 150 and speed
// 1.
Scenario DefaultScenario()
{
    Scenario s;
    // Enumeration order differs from the order of the names.
    s.devices = {{3, "Quillmere Optical"}, {5, "Alpha Swipe Sensor"}};
    s.serial = "QS-2026-000517";
    s.deviceId = "QRL-SIM-5A7C9E31";
    s.pid = 0x5678;
    s.vid = 0x1234;
    s.sensorCount = 1;
    s.score = 80;
    s.templateTexts = {"QT1-5A7C9E31B2D44F08A6C3E1970B5D2F48C0DE"};
    s.featureTexts = {"QF1-9E31B2D45A7C4F081970B5D2A6C3E1F4"};
    // Gives steps 1 to 3 with seeds 1 to 3.
    for (size_t i = 1; i <= 3; ++i)
        s.enrolSwipes.push_back(DefaultSwipe(i, 0));
    // Step 1 with seed 101, apart from the enrolment seeds.
    s.captureSwipes.push_back(DefaultSwipe(1, kCaptureSeedBase));
    return s;
}

std::string ErrorText(std::string_view file, const ScenarioError& error)
{
    std::string text(file);
    text += error.line > 0 ? ": line " + std::to_string(error.line) + ": " : ": ";
    for (char c : error.message)
        text += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return text;
}

Scenario ParseScenario(std::string_view text, std::vector<ScenarioError>& errors)
{
    Scenario scenario = DefaultScenario();
    Parser parser(scenario);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int number = 0;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        // Every directive checks all its values before it changes anything.
        const auto tokens = Tokenize(line);
        const Parsed<> applied = tokens ? parser.Apply(*tokens) : Fail(tokens.Error());
        parser.LinePassed();
        if (!applied)
            errors.push_back({number, applied.Error()});
        if (parser.Newer())
            return DefaultScenario();
    }
    return scenario;
}

} // namespace quorlscript

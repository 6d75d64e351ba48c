// The format's own writer: a text written with ScenarioQuote reads back as exactly that text,
// as one quoted value that is never a pair and never null, on one line of the file.
#include "quorlscript/KeyValues.h"
#include "quorlscript/Scenario.h"
#include "quorlscript/ScenarioLexer.h"
#include "quorlscript/Script.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorlscript;

namespace
{

std::string AllControlCharacters()
{
    std::string text;
    for (int c = 0; c < 0x20; ++c)
        text += static_cast<char>(c);
    return text + '\x7F';
}

TEST(Writer, AQuotedTextReadsBackAsItself)
{
    const std::string texts[] = {
        "",
        "null",
        "a=b",
        "=",
        "\"",
        "\\",
        "a b\tc",
        "key=\"v\"",
        AllControlCharacters(),
        "模板Ω\U0001F600",
        "\xED\xA0\x80", // an encoded lone surrogate
        "\xED\xA0"
        "A",            // its first two bytes, then no continuation byte
        "x\xED\xA0",    // cut short at the end
        "\xFF\xC0\x80", // bytes that start no valid sequence
        "\\u{41}\\x41", // escapes as text
    };
    for (const std::string& text : texts)
    {
        const std::string quoted = ScenarioQuote(text);
        SCOPED_TRACE(quoted);
        EXPECT_TRUE(std::none_of(quoted.begin(), quoted.end(), [](char c) { return c == '\n' || c == '\r'; }));
        const auto tokens = Tokenize("text=" + quoted);
        ASSERT_TRUE(tokens) << tokens.Error();
        ASSERT_EQ(tokens->size(), 1u);
        const auto pairs = ParseKeyValues(*tokens, 0);
        ASSERT_TRUE(pairs) << pairs.Error();
        EXPECT_EQ((*pairs)[0].key, "text");
        EXPECT_EQ((*pairs)[0].value, text);
        EXPECT_FALSE((*pairs)[0].isNull);
        // Alone, the quoted text is one token and no pair, whatever '=' it holds.
        const auto alone = Tokenize(quoted);
        ASSERT_TRUE(alone);
        ASSERT_EQ(alone->size(), 1u);
        EXPECT_FALSE(ParseKeyValues(*alone, 0));
    }
}

// A recorded text that is not valid UTF-8 goes through a script line unchanged.
TEST(Writer, AScriptLineKeepsTextsThatAreNotUtf8)
{
    ScriptCall call;
    call.method = "GetDeviceId";
    call.text = OptText("\xED\xA0"
                        "A\xED\xBF\xBF\xED");
    const std::string line = ScriptLine(call);
    std::vector<ScenarioError> errors;
    const Scenario read = ParseScenario(line, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    ASSERT_EQ(read.script.size(), 1u);
    EXPECT_EQ(std::get<ScriptCall>(read.script[0]).text, call.text);
}

} // namespace

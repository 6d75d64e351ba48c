// What the parser tells of a line it refuses: the line, what is wrong and, when a known word
// is near the one written, that word; and how every tool prints it.
#include "quorlscript/Scenario.h"
#include "quorlscript/Suggest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlscript;

namespace
{

struct MessageCase
{
    const char* name;
    std::string line;
    std::string message;
};
void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedLine : public ::testing::TestWithParam<MessageCase>
{
};

} // namespace

TEST_P(RefusedLine, NamesItsLineWhatIsWrongAndTheNearestKnownWord)
{
    const MessageCase& c = GetParam();
    std::vector<ScenarioError> errors;
    ParseScenario("# a comment first\n" + c.line + "\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[0].message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLine,
    ::testing::Values(
        MessageCase{"DirectiveWithLettersSwapped", "devcie 3 x", "unknown directive devcie; did you mean device?"},
        MessageCase{"DirectiveWithALetterMissing", "sensor_cont 2",
                    "unknown directive sensor_cont; did you mean sensor_count?"},
        MessageCase{"DirectiveInOtherCase", "Score 7", "unknown directive Score; did you mean score?"},
        MessageCase{"DirectiveWithoutANearOne", "frobnicate 1", "unknown directive frobnicate"},
        MessageCase{"QuotedDirective", "\"device\" 3 x", "unknown directive device"},
        MessageCase{"NumberInWords", "score eighty",
                    "bad score eighty: a number is decimal or 0x hex, optionally negative"},
        MessageCase{"NumberWithALetterO", "ready_delay 1O0",
                    "bad ready_delay 1O0: a number is decimal or 0x hex, optionally negative"},
        MessageCase{"NumberOfASwipeKey", "swipe feature width=wide",
                    "bad width wide: a number is decimal or 0x hex, optionally negative"},
        MessageCase{"CrashedMethodCutShort", "crash MatchTemplat",
                    "unknown method MatchTemplat; did you mean MatchTemplate?"},
        MessageCase{"HungMethodInSmallLetters", "hang getpid 5", "unknown method getpid; did you mean GetPid?"},
        MessageCase{"ResultOfAMethodMisspelt", "result OpenDevic 1",
                    "unknown method OpenDevic; did you mean OpenDevice?"},
        // A method that answers no result code is spelt right: nothing to suggest.
        MessageCase{"ResultOfAMethodWithoutOne", "result GetPid 1", "unknown method GetPid"},
        MessageCase{"CalledMethodMisspelt", "call EnumDevice count=2",
                    "unknown method EnumDevice; did you mean EnumDevices?"},
        MessageCase{"SwipeKeyWithLettersSwapped", "swipe template widht=3",
                    "unknown swipe key widht; did you mean width?"},
        MessageCase{"SwipeKeyWithoutANearOne", "swipe template colour=3", "unknown swipe key colour"},
        MessageCase{"SwipeListMisspelt", "swipe featur",
                    "swipe wants template or feature, not featur; did you mean feature?"},
        MessageCase{"CallKeyCutShort", "call GetDeviceName code=3 txt=a",
                    "unknown key txt for GetDeviceName; did you mean text?"},
        MessageCase{"EventMisspelt", "event OnSwipImage delay=1",
                    "unknown event OnSwipImage; did you mean OnSwipeImage?"},
        MessageCase{"EventKeyMisspelt", "event OnTemplateReady delay=1 parms=0,0,0,0",
                    "unknown key parms for OnTemplateReady; did you mean params?"},
        MessageCase{"RecordedSwipeKeyMisspelt", "event OnSwipeImage delay=1 qualty=2",
                    "unknown swipe key qualty; did you mean quality?"},
        MessageCase{"EventThreadMisspelt", "event_thread othr",
                    "event_thread wants creating or other, not othr; did you mean other?"},
        MessageCase{"LenientWithAValue", "lenient yes", "takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DidYouMean, SuggestsOnlyAWordNearEnough)
{
    constexpr std::string_view known[] = {"pid", "vid", "device", "device_id"};
    EXPECT_EQ(DidYouMean("pdi", known), "; did you mean pid?");
    EXPECT_EQ(DidYouMean("xid", known), "; did you mean pid?"); // the first of two as near
    EXPECT_EQ(DidYouMean("devic_id", known), "; did you mean device_id?");
    EXPECT_EQ(DidYouMean("p", known), "");   // one letter is near every short word
    EXPECT_EQ(DidYouMean("pid", known), ""); // known already
    EXPECT_EQ(DidYouMean("dvc", known), ""); // three of six letters missing
    EXPECT_EQ(DidYouMean("", known), "");
}

TEST(ErrorText, NamesTheFileAndTheLineOnOneLine)
{
    EXPECT_EQ(ErrorText("a.scenario", {2, "unknown directive devcie; did you mean device?"}),
              "a.scenario: line 2: unknown directive devcie; did you mean device?");
    EXPECT_EQ(ErrorText("Z:\\s\\missing.scenario", {0, std::string(kCannotRead)}),
              "Z:\\s\\missing.scenario: cannot read the file");
    EXPECT_EQ(ErrorText("b", {7, "bad pid \"1\n2\r\""}), "b: line 7: bad pid \"1\\n2\\r\"");
}

// The keys that suggestions come from are the keys the swipe line takes.
TEST(SwipeKeys, EveryKeySuggestedIsTaken)
{
    for (std::string_view key : kSwipeKeys)
    {
        Swipe swipe;
        const KeyValue pair{std::string(key), key == "image" ? "fill:7F" : "3", false, false};
        EXPECT_TRUE(ApplySwipeKey(pair, swipe)) << key;
    }
    Swipe swipe;
    EXPECT_FALSE(ApplySwipeKey({"colour", "3", false, false}, swipe));
}

TEST(Lenient, IsAFlagOfTheFile)
{
    std::vector<ScenarioError> errors;
    EXPECT_FALSE(ParseScenario("score 7\n", errors).lenient);
    EXPECT_TRUE(ParseScenario("score 7\nlenient\nbogus\n", errors).lenient);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
}

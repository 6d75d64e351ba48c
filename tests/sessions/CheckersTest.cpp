// The runner's own checks, without a program: the texts a comparison must send, followed from
// journal lines and Finger Data write-backs, and the files c:\ may gain.
#include "tests/sessions/HeldTexts.h"
#include "tests/sessions/ImageFiles.h"

#include "tests/harness/ExpectedBmp.h"
#include "tests/harness/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using sessions::FingerKind;
using sessions::HeldTexts;

quorlscript::Scenario Parse(std::string_view text)
{
    std::vector<quorlscript::ScenarioError> errors;
    quorlscript::Scenario scenario = quorlscript::ParseScenario(text, errors);
    EXPECT_TRUE(errors.empty());
    return scenario;
}

// Feeds the lines; returns the failure of the last one.
std::optional<std::string> Feed(HeldTexts& held, const std::vector<std::string>& lines)
{
    std::optional<std::string> last;
    for (const std::string& line : lines)
        last = held.Journal(line);
    return last;
}

const std::string kTexts =
    "template T1\ntemplate null\ntemplate \"T\\u{4E2D}\"\nfeature F1\nresult StartGetFeature 0\n";

// Both texts' first events, then `match`.
std::vector<std::string> AfterFirstTexts(const std::string& match)
{
    return {"StartGetTemplate", "Fire OnTemplateReady", "StartGetFeature", "Fire OnFeatureReady", match};
}

struct ComparisonRow
{
    const char* name;
    std::vector<std::string> lines; // the last one a MatchTemplate
    bool wrong;
};

class HeldTextsComparison : public testing::TestWithParam<ComparisonRow>
{
};

TEST_P(HeldTextsComparison, FollowsTheReadyEventsOfTheStartsThatSucceeded)
{
    const quorlscript::Scenario scenario = Parse(kTexts + "result StartGetTemplate 0\n");
    HeldTexts held(scenario, true);
    EXPECT_EQ(Feed(held, GetParam().lines).has_value(), GetParam().wrong);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeldTextsComparison,
    testing::Values(ComparisonRow{"EmptyBeforeAnyEvent", {"Created", "MatchTemplate \"\" \"\""}, false},
                    ComparisonRow{"FirstTexts", AfterFirstTexts("MatchTemplate \"T1\" \"F1\""), false},
                    ComparisonRow{"SwappedTexts", AfterFirstTexts("MatchTemplate \"F1\" \"T1\""), true},
                    // The second start's text is null: the first one stays.
                    ComparisonRow{"NullKeepsTheText",
                                  {"StartGetTemplate", "Fire OnTemplateReady", "StartGetTemplate",
                                   "Fire OnTemplateReady", "MatchTemplate \"T1\" \"\""},
                                  false},
                    // A start that was stopped still uses up its text.
                    ComparisonRow{"ThirdStartsText",
                                  {"StartGetTemplate", "StopGetTemplate", "StartGetTemplate", "StartGetTemplate",
                                   "Fire OnTemplateReady", "MatchTemplate \"T中\" \"\""},
                                  false},
                    ComparisonRow{"ANewObjectStartsAgain",
                                  {"StartGetTemplate", "StartGetTemplate", "Destroyed", "Created", "StartGetTemplate",
                                   "Fire OnTemplateReady", "MatchTemplate \"T1\" \"\""},
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeldTexts, FailedStartsDeliverNoText)
{
    const quorlscript::Scenario scenario = Parse(kTexts + "result StartGetTemplate -3\n");
    HeldTexts held(scenario, true);
    // An event that no successful start asked for leaves the text unknown: nothing is checked.
    EXPECT_FALSE(Feed(held, {"StartGetTemplate", "Fire OnTemplateReady", "MatchTemplate \"x\" \"\""}));
    EXPECT_EQ(held.ComparisonsSkipped(), 1);
    EXPECT_EQ(held.ComparisonsChecked(), 0);
}

TEST(HeldTexts, FingerDataWriteBackReplacesTheTextUntilTheNextEvent)
{
    const quorlscript::Scenario scenario = Parse(kTexts + "result StartGetTemplate 0\n");
    HeldTexts held(scenario, true);
    Feed(held, {"StartGetTemplate", "Fire OnTemplateReady"});
    const std::optional<HeldTexts::Shown> shown = held.TakeShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, FingerKind::Template);
    EXPECT_EQ(shown->text, L"T1");
    EXPECT_FALSE(held.TakeShown());
    held.WriteBack(FingerKind::Template, L"edited");
    EXPECT_TRUE(held.Journal("MatchTemplate \"T1\" \"\""));
    EXPECT_FALSE(held.Journal("MatchTemplate \"edited\" \"\""));
    held.Forget(FingerKind::Template);
    EXPECT_FALSE(held.Journal("MatchTemplate \"anything\" \"\""));
    EXPECT_EQ(held.ComparisonsChecked(), 2);
}

TEST(HeldTexts, NotFollowedChecksNothing)
{
    const quorlscript::Scenario scenario = Parse(kTexts);
    HeldTexts held(scenario, false);
    EXPECT_FALSE(Feed(held, {"MatchTemplate \"x\" \"y\""}));
    EXPECT_FALSE(held.TakeShown());
}

// c:\ during a session of the sample (plain BMPs) on a reader whose code is 7.
class ImageFilesTest : public testing::Test
{
protected:
    static constexpr const char* kScenario =
        "device_code 7\n"
        "swipe template width=4 height=2 image=fill:11\n"
        "swipe template width=4 height=4 image=fill:22 length=8\n"; // beyond its text
    void Write(const wchar_t* name, const std::string& bytes)
    {
        harness::WriteFileBytes(std::wstring(L"c:\\") + name, bytes);
    }
    std::string Good() const { return harness::ExpectedGrayBmp(harness::FillText(4, 2, 0x11), 4, 2); }

    quorlscript::Scenario m_scenario = Parse(kScenario);
    const sessions::ProgramFacts& m_facts = sessions::FactsOf(sessions::Program::Sample);
};

TEST_F(ImageFilesTest, TakesTheWellFormedSwipesImagesNumberedWithoutGaps)
{
    sessions::ImageFiles files(m_scenario, m_facts);
    // The first swipe and the default capture swipe; the second one's sizes need more than its length.
    EXPECT_EQ(files.Expected(), 2u);
    EXPECT_FALSE(files.Check(false));
    Write(L"7-0.bmp", Good());
    Write(L"7-1.bmp", Good());
    EXPECT_FALSE(files.Check(false));
    EXPECT_EQ(files.Saved(), 2u);
}

struct WrongFileRow
{
    const char* name;
    const wchar_t* file;
    bool good; // the bytes of the well-formed swipe, else of the one beyond its text
    bool saveOff;
};

class ImageFilesWrong : public ImageFilesTest, public testing::WithParamInterface<WrongFileRow>
{
};

TEST_P(ImageFilesWrong, IsFound)
{
    sessions::ImageFiles files(m_scenario, m_facts);
    Write(GetParam().file, GetParam().good ? Good() : harness::ExpectedGrayBmp(harness::FillText(4, 4, 0x22), 4, 4));
    EXPECT_TRUE(files.Check(GetParam().saveOff));
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageFilesWrong,
                         testing::Values(WrongFileRow{"MalformedSwipe", L"7-0.bmp", false, false},
                                         WrongFileRow{"Gap", L"7-1.bmp", true, false},
                                         WrongFileRow{"OtherCode", L"5-0.bmp", true, false},
                                         WrongFileRow{"OtherName", L"7-0.txt", true, false},
                                         WrongFileRow{"WhileSaveOff", L"7-0.bmp", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without device_code the code is the selected reader's; a count above the readers listed
// gives list lines whose code stayed 0 in the program's cleared array.
TEST_F(ImageFilesTest, CodeZeroOnlyWhenTheCountListsMoreLinesThanReaders)
{
    const std::string swipe = "swipe template width=4 height=2 image=fill:11\n";
    for (const auto& [counts, zeroTaken] :
         {std::pair{"device_count 3\n", true}, std::pair{"device_count 2\n", false}, std::pair{"", false},
          std::pair{"device_count 32767\n", true}, std::pair{"device_count -1\n", false}})
    {
        SCOPED_TRACE(counts);
        sessions::ImageFiles files(Parse("device 7 \"A\"\ndevice 9 \"B\"\n" + std::string(counts) + swipe), m_facts);
        Write(L"9-0.bmp", Good());
        Write(L"0-1.bmp", Good());
        EXPECT_EQ(!files.Check(false), zeroTaken);
    }
}

// One sequence number for the whole program, whichever reader an image came from.
TEST_F(ImageFilesTest, ANumberTakenAgainByAnotherReaderIsFound)
{
    sessions::ImageFiles files(Parse("device 7 \"A\"\ndevice 9 \"B\"\nswipe template width=4 height=2 image=fill:11\n"),
                               m_facts);
    Write(L"7-0.bmp", Good());
    EXPECT_FALSE(files.Check(false));
    Write(L"9-0.bmp", Good());
    const std::optional<std::string> found = files.Check(false);
    ASSERT_TRUE(found);
    EXPECT_NE(found->find("c:\\9-0.bmp: its number was used before"), std::string::npos) << *found;
}

TEST_F(ImageFilesTest, RemovesWhatTheSessionAdded)
{
    {
        sessions::ImageFiles files(m_scenario, m_facts);
        Write(L"7-0.bmp", Good());
    }
    EXPECT_FALSE(harness::FileExists(L"c:\\7-0.bmp"));
}

} // namespace

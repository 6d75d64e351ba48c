// Enrolment, capture and comparison in TestVemraQuorl: the start and stop buttons, the swipe
// lines with their quality words, the ready lines followed by the Finger Data dialog, the
// comparison's refusals and its verdict with the time the stopwatch printed.
#include "tests/TestVemraQuorl/e2e/FingerSession.h"

#include "tests/harness/Text.h"
#include "tests/harness/Verdict.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testvemraquorl_e2e;

namespace
{

// Plays finger sessions from a scenario that scripts the swipes, the result codes and the texts.
// Enrol and Capture press a start button and return the added log together with the Finger Data
// dialog, which a test closes before it presses the next button, since the main dialog is disabled
// meanwhile. The program keeps the texts, and Verify compares them once a template and a feature
// have both arrived since the reader was opened. Refusals are proved by an unchanged log and
// journal. Journaled searches the whole journal, for events that leave nothing in the log.
bool Journaled(const TestRun& run, const std::string& line)
{
    const std::vector<std::string> lines = run.Journal().Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TestEnrolment, LogsEverySwipesQualityWordButTheSteplessOneThenShowsTheTemplate)
{
    const std::pair<int, const char*> words[] = {
        {0, "swipe good"},   {1, "other reason"},  {2, "bad img"},  {3, "too fast"},      {4, "too slow"},
        {5, "other reason"}, {14, "other reason"}, {15, "bad img"}, {16, "other reason"}, {-3, "other reason"}};
    std::string scenario = kBaseScenario + "template \"TPL-1\"\n";
    std::string lines;
    int step = 0;
    for (const auto& [quality, word] : words)
    {
        scenario += "swipe template step=" + std::to_string(++step) + " quality=" + std::to_string(quality) +
                    " width=8 height=8 image=fill:40 delay=10\n";
        lines += SwipeLine(step, word);
        // A swipe without a step in between: nothing to log.
        if (step == 3)
            scenario += "swipe template step=-1 quality=3 width=8 height=8 image=fill:40 delay=10\n";
    }
    TestRun run(scenario);
    auto& program = run.Program();
    run.AutoOpen();

    const ReadyText ready = Enrol(run);
    EXPECT_EQ(ready.log, kTemplateStart + lines + kTemplateReady) << Utf8(ready.log);
    EXPECT_TRUE(Journaled(run, "Fire OnSwipeImage -1 3"));
    EXPECT_EQ(ready.dialog.TextBytes(kFingerDataEdit), "TPL-1");
    EXPECT_EQ(ready.dialog.Owner(), program.Dialog());
    EXPECT_FALSE(program.MainDialog().IsEnabled());

    const std::string log = run.Log();
    const size_t mark = run.JournalMark();
    CloseFingerData(ready.dialog, IDCANCEL);
    EXPECT_TRUE(program.MainDialog().IsEnabled());
    EXPECT_EQ(run.Log(), log);
    EXPECT_TRUE(run.CallsSince(mark).empty());
}

// A start or stop button pressed without an open reader: the component's result decides.
struct CaptureButton
{
    const char* name;
    // Control identifiers of the two buttons, pressed in this order.
    int start, stop;
    // Appended to the scenario to set a call's result; empty leaves the start successful.
    const char* scenario;
    std::string log; // what the start logs
    std::string startCall, stopCall;
};

void PrintTo(const CaptureButton& row, std::ostream* out)
{
    *out << row.name;
}

class TestCaptureButtons : public testing::TestWithParam<CaptureButton>
{
};

// AutoOpen is deliberately absent: the program passes both presses on to the component instead of
// checking for an open reader itself.
TEST_P(TestCaptureButtons, StartLogsSeparatorThenPromptOrCodeAndStopLogsNothing)
{
    const CaptureButton& row = GetParam();
    // The long delay holds the first swipe back until the stop has been pressed; an early swipe
    // would add its own line and break the exact log comparisons.
    TestRun run(kBaseScenario + "swipe template delay=3000\nswipe feature delay=3000\n" + row.scenario);
    size_t mark = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(row.start), row.log);
    EXPECT_EQ(run.CallsSince(mark), std::vector<std::string>{row.startCall});
    const std::string log = run.Log();
    mark = run.JournalMark();
    // Holds whatever the stop returns: in the CaptureStarted row StopGetFeature gives -9, and
    // still nothing is logged.
    EXPECT_EQ(run.ClickAndLog(row.stop), "");
    EXPECT_EQ(run.CallsSince(mark), std::vector<std::string>{row.stopCall});
    EXPECT_EQ(run.Log(), log);
}

// The two refused rows expect the separator and then the code, and their stop button must still
// reach the component although nothing was started.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TestCaptureButtons,
    testing::Values(CaptureButton{"EnrolmentRefused", id::RegFinger, id::StopRegFinger, "result StartGetTemplate -5\n",
                                  kSeparator + "Open device failure,error code: -5\r\n", "StartGetTemplate",
                                  "StopGetTemplate"},
                    CaptureButton{"CaptureRefused", id::VerifyFinger, id::StopVerify, "result StartGetFeature -32768\n",
                                  kSeparator + "Open device failure,error code: -32768\r\n", "StartGetFeature",
                                  "StopGetFeature"},
                    CaptureButton{"EnrolmentStarted", id::RegFinger, id::StopRegFinger, "", kTemplateStart,
                                  "StartGetTemplate", "StopGetTemplate"},
                    CaptureButton{"CaptureStarted", id::VerifyFinger, id::StopVerify, "result StopGetFeature -9\n",
                                  kFeatureStart, "StartGetFeature", "StopGetFeature"}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kSession = kBaseScenario + "template \"TPL-1\"\nfeature \"FEA-1\"\n"
                                             "swipe template quality=0 delay=20\nswipe template quality=3 delay=20\n"
                                             "swipe template quality=4 delay=20\nswipe feature quality=15 delay=20\n";

class TestComparison : public testing::TestWithParam<int>
{
};

TEST_P(TestComparison, ComparesTheKeptTextsAndLogsTheVerdictWithTheStopwatchTime)
{
    const int score = GetParam();
    TestRun run(kSession + "score " + std::to_string(score) + "\n");
    auto& program = run.Program();
    run.AutoOpen();

    const ReadyText enrolled = Enrol(run);
    EXPECT_EQ(enrolled.log, kTemplateStart + SwipeLine(1, "swipe good") + SwipeLine(2, "too fast") +
                                SwipeLine(3, "too slow") + kTemplateReady);
    CloseFingerData(enrolled.dialog, IDCANCEL);
    const ReadyText captured = Capture(run);
    EXPECT_EQ(captured.log, kFeatureStart + SwipeLine(1, "bad img") + kFeatureReady);
    EXPECT_EQ(captured.dialog.TextBytes(kFingerDataEdit), "FEA-1");
    EXPECT_EQ(captured.dialog.Owner(), program.Dialog());
    EXPECT_FALSE(program.MainDialog().IsEnabled());
    CloseFingerData(captured.dialog, IDCANCEL);

    // The flags stay set: the same texts compare again.
    for (int round = 0; round < 2; ++round)
    {
        const size_t mark = run.JournalMark();
        // The line contains a measured time, so it cannot be compared with a fixed text; the
        // helper gets the run and the score to check it.
        harness::ExpectVerdict(run, run.ClickAndLog(id::Verify), score);
        // One call for each press, with the template first and the feature second.
        EXPECT_EQ(run.CallsSince(mark), std::vector<std::string>{MatchCall("TPL-1", "FEA-1")});
    }
}

// 50 and 51 are adjacent scores and -7 is a negative one.
INSTANTIATE_TEST_SUITE_P(Scores, TestComparison, testing::Values(50, 51, -7));

// Which texts have arrived before "Verify", and the box it then shows (UTF-8).
struct MissingText
{
    const char* name;
    // Start buttons to press before Verify, in order; an empty list means that neither text has
    // arrived.
    std::vector<int> starts;
    std::string box;
};

void PrintTo(const MissingText& row, std::ostream* out)
{
    *out << row.name;
}

class TestVerifyRefusal : public testing::TestWithParam<MissingText>
{
};

// Presses "Verify" and expects `box`, and nothing else to happen.
void ExpectVerifyRefused(TestRun& run, const std::string& box)
{
    auto& program = run.Program();
    const std::string log = run.Log();
    const size_t mark = run.JournalMark();
    program.Click(id::Verify);
    const harness::MessageBoxWindow shown = program.WaitForMessageBox();
    // Converted because one of the two texts ends in a character outside ASCII.
    EXPECT_EQ(shown.textBytes, Cp936(box));
    EXPECT_EQ(harness::GetTextBytes(shown.hwnd), kProgramName);
    EXPECT_TRUE(shown.hasIcon);
    EXPECT_EQ(shown.owner, program.Dialog());
    // Has to come before the log and journal checks, so that they also cover what the program does
    // after the box closes.
    program.Dismiss(shown);
    EXPECT_EQ(run.Log(), log);
    EXPECT_TRUE(run.CallsSince(mark).empty());
}

// Ends with a full-width exclamation mark, which becomes two bytes in code page 936; the
// template's text is plain ASCII.
const std::string kNoFeature = "No feature,please get a feature！";
const std::string kNoTemplate = "No template,please reg.";

// The order shows in the row with neither text: both are missing, yet just the feature's box
// appears.
TEST_P(TestVerifyRefusal, AsksForTheFeatureFirstThenForTheTemplate)
{
    const MissingText& missing = GetParam();
    TestRun run(kSession);
    run.AutoOpen();
    // Any button other than RegFinger is treated as a capture. Each helper also closes its dialog,
    // leaving the main dialog enabled for the next press.
    for (int button : missing.starts)
        button == id::RegFinger ? EnrolAndCancel(run) : CaptureAndCancel(run);
    ExpectVerifyRefused(run, missing.box);
}

INSTANTIATE_TEST_SUITE_P(Texts, TestVerifyRefusal,
                         testing::Values(MissingText{"Neither", {}, kNoFeature},
                                         MissingText{"OnlyTemplate", {id::RegFinger}, kNoFeature},
                                         MissingText{"OnlyFeature", {id::VerifyFinger}, kNoTemplate}),
                         [](const auto& info) { return std::string(info.param.name); });

// Separates the kept texts from the flags that say they have arrived: reopening clears the flags
// but not the texts.
TEST(TestVerifyRefusal, AReopenedReaderAsksAgainWhileTheOldTextsAreStillKept)
{
    // The second template and feature are null: they set the flags and keep the first texts.
    TestRun run(kSession + "template null\nfeature null\n");
    auto& program = run.Program();
    run.AutoOpen();
    EnrolAndCancel(run);
    CaptureAndCancel(run);
    EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchCall("TPL-1", "FEA-1")});

    program.Click(id::CloseDevice);
    run.AutoOpen();
    // FEA-1 is still kept from the first session, so this refusal can come only from the cleared
    // flag.
    ExpectVerifyRefused(run, kNoFeature);
    const ReadyText captured = Capture(run);
    // The null feature sets the flag again and leaves the old text, which the dialog then shows.
    EXPECT_EQ(captured.dialog.TextBytes(kFingerDataEdit), "FEA-1");
    CloseFingerData(captured.dialog, IDCANCEL);
    // With the feature's flag set, the refusal moves on to the template, whose flag is still
    // clear.
    ExpectVerifyRefused(run, kNoTemplate);
    EnrolAndCancel(run);
    // The null template sets the last flag, and the comparison runs with both texts of the first
    // session.
    EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchCall("TPL-1", "FEA-1")});
}

} // namespace

// quorlcheck's waits and what it keeps across workers, against the simulated reader: events
// that come slowly, each within the timeout, pass however long the enrolment takes; with an
// operator each swipe is awaited a person's time and asked for by the component's own step
// number; what the steps found before a crash (the template, the swipes, the calls, the
// threads the events came on) counts after it; a step that misses what a lost step would have made names that step; a
// setup that took a worker with it is not tried again.
#include "tests/quorlcheck/CheckRun.h"

#include <gtest/gtest.h>

#include "classlib/String.h"
#include "tests/harness/I386Route.h"

namespace quorlcheck_test
{
namespace
{

constexpr DWORD kExitFailed = 1;
// How long a call may take before it counts as hung, as the other rows allow it.
const int kTimeoutSeconds = static_cast<int>(harness::For32BitCode(3000) / 1000);
const std::wstring kTimeout = L"--timeout " + std::to_wstring(kTimeoutSeconds);

std::string CrashText(const char* method)
{
    CStringA text;
    text.Format("the component crashed in %s (exception 0x%08X)", method,
                static_cast<unsigned>(harness::NullWriteCode32()));
    return text.GetString();
}

// Every swipe and ready event `delay` ms after the one before.
std::string SlowReader(int delay, int enrolmentSwipes)
{
    std::string lines = "ready_delay " + std::to_string(delay) + "\n";
    for (int i = 0; i < enrolmentSwipes; ++i)
        lines += "swipe template delay=" + std::to_string(delay) + "\n";
    return lines + "swipe feature delay=" + std::to_string(delay) + "\nscore_unmatched -3\n";
}

std::string Listed(const std::set<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids)
        text += id + " ";
    return text;
}

// The verdicts of a run other than PASS, as the summary gave them.
void ExpectVerdicts(const CheckRun& run, const std::set<std::string>& failed, const std::set<std::string>& skipped)
{
    EXPECT_EQ(run.verdicts.size(), 24u) << run.output;
    EXPECT_EQ(run.With("FAIL"), failed) << Listed(run.With("FAIL")) << "\n" << run.output;
    EXPECT_EQ(run.With("SKIPPED"), skipped) << Listed(run.With("SKIPPED")) << "\n" << run.output;
    EXPECT_EQ(run.With("DEVIATION"), std::set<std::string>{}) << run.output;
}

// Four events half the timeout apart: the enrolment takes twice the timeout, and passes.
TEST(QuorlcheckResumeTest, SlowEventsEachWithinTheTimeoutPass)
{
    const CheckRun run = RunChecker(SlowReader(kTimeoutSeconds * 500, 3), kTimeout);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    ExpectVerdicts(run, {}, {});
}

// The same reader one event too slow: the wait for it fails the step, saying how long it was.
TEST(QuorlcheckResumeTest, AnEventLaterThanTheTimeoutFailsItsStep)
{
    const CheckRun run =
        RunChecker("ready_delay " + std::to_string(kTimeoutSeconds * 1000 + 2000) + "\nscore_unmatched -3\n", kTimeout);
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    ExpectVerdicts(run, {"enrolment.template", "capture.feature"}, {"comparison.match", "comparison.mismatch"});
    EXPECT_EQ(run.MessageOf("enrolment.template"),
              "no OnTemplateReady within " + std::to_string(kTimeoutSeconds) + " s of the event before (3 events came)")
        << run.output;
}

// An operator's swipes, each slower than --timeout: a person is given a minute a swipe, and
// each swipe is asked for by the step the component will give it (here four of them).
TEST(QuorlcheckResumeTest, InteractiveModeWaitsForAPersonAndAsksByTheComponentsSteps)
{
    const CheckRun run = RunChecker(SlowReader(kTimeoutSeconds * 1000 + 1000, 4) + "feature F1\nfeature F2\n",
                                    L"--interactive " + kTimeout);
    for (const char* prompt : {"Swipe the same finger (step 1)", "Swipe the same finger (step 2)",
                               "Swipe the same finger (step 4)", "Swipe the same finger again (step 1)"})
        EXPECT_NE(run.output.find(prompt), std::string::npos) << prompt << "\n" << run.output;
    EXPECT_EQ(run.verdicts.at("enrolment.template"), "PASS") << run.output;
    EXPECT_EQ(run.verdicts.at("capture.feature"), "PASS") << run.output;
    // The simulated reader scores every text its events sent as a match: two fingers alike.
    EXPECT_EQ(run.With("FAIL"), std::set<std::string>{"comparison.mismatch"}) << run.output;
}

// The crash comes after the template, the enrolment's swipes and many calls: the steps after
// it judge all of them.
TEST(QuorlcheckResumeTest, ACrashAfterTheTemplateLosesNothingFoundBefore)
{
    const CheckRun run = RunChecker(std::string(kCleanReader) + "crash StartGetFeature\n", kTimeout);
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    ExpectVerdicts(run, {"capture.feature"}, {"comparison.match"});
    EXPECT_EQ(run.MessageOf("capture.feature"), CrashText("StartGetFeature")) << run.output;
    EXPECT_EQ(run.MessageOf("comparison.match"),
              "no feature: capture.feature brought none; capture.feature was lost: " + CrashText("StartGetFeature"))
        << run.output;
}

// Events from a thread of the component's own stay wrong after the crash: only those that
// came on a worker's connecting thread count as on the next worker's.
TEST(QuorlcheckResumeTest, EventsOnAnotherThreadStayWrongAfterACrash)
{
    const CheckRun run =
        RunChecker(std::string(kCleanReader) + "event_thread other\ncrash StartGetFeature\n", kTimeout);
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    ExpectVerdicts(run, {"capture.feature", "threads.events"}, {"comparison.match"});
    EXPECT_NE(
        run.MessageOf("threads.events").find("4 of 4 events arrived on another thread than the one that connected"),
        std::string::npos)
        << run.output;
}

// The crash takes the template with it: the steps that compare it say so.
TEST(QuorlcheckResumeTest, AStepMissingWhatALostStepWouldHaveMadeNamesIt)
{
    const CheckRun run = RunChecker(std::string(kCleanReader) + "crash StartGetTemplate\n", kTimeout);
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    ExpectVerdicts(run, {"enrolment.template"}, {"comparison.match", "comparison.mismatch"});
    const std::string lost =
        "no template: enrolment.template brought none; enrolment.template was lost: " + CrashText("StartGetTemplate");
    EXPECT_EQ(run.MessageOf("comparison.match"), lost) << run.output;
    EXPECT_EQ(run.MessageOf("comparison.mismatch"), lost) << run.output;
}

// AutoSelectDevice crashes in its own step, then in the setup of the next step that needs an
// open reader: that setup is not tried again for the later steps that need it, and each says
// which step's setup was lost.
TEST(QuorlcheckResumeTest, ASetupThatTookAWorkerWithItIsNotTriedAgain)
{
    const CheckRun run = RunChecker(std::string(kCleanReader) + "crash AutoSelectDevice\n", kTimeout);
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    ExpectVerdicts(run, {"opening.automatic", "opening.test_program"},
                   {"opening.details", "enrolment.template", "capture.feature", "images.swipes", "threads.events",
                    "comparison.match", "comparison.mismatch", "closing.sample"});
    const std::string lost = CrashText("AutoSelectDevice") + " while setting up for opening.details";
    EXPECT_EQ(run.MessageOf("opening.details"), lost) << run.output;
    for (const char* id : {"enrolment.template", "capture.feature", "closing.sample"})
        EXPECT_EQ(run.MessageOf(id), "cannot run: " + lost) << id << "\n" << run.output;
}

} // namespace
} // namespace quorlcheck_test

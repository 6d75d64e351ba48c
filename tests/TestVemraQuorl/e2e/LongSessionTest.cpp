// A long session through the program: many full-size swipes through the preview must keep
// its private bytes within a limit (a bitmap, a DC or a buffer left behind per swipe adds tens
// to hundreds of kilobytes each): 2,000 with the x64 build and its whole log, fewer with the
// 32-bit one (the x64 one covers the length), with the log emptied every 200 swipes (see
// LogEmptier). A preview bitmap of any size left behind is caught in process
// (PreviewLifetimeTest.cpp).
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/LongSession.h"
#include "tests/harness/ProcessMemory.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testvemraquorl_e2e;
using namespace harness;

namespace
{

// Each template and feature opens the Finger Data dialog, owned by the main one; Cancel
// closes it and leaves the main dialog as it was before the dialog came up.
void CancelFingerData(TestRun& run)
{
    const DialogWindow dialog = run.Program().WaitForDialog(L"Finger Data");
    EXPECT_EQ(dialog.Owner(), run.Program().Dialog());
    dialog.Click(IDCANCEL);
    dialog.WaitUntilClosed();
}

// A build of the program and the session it runs.
struct Build
{
    const char* name;
    const char* exe;
    LongSessionPlan plan;
    int emptyLogEvery; // swipes; 0: never (see LogEmptier)
};

void PrintTo(const Build& row, std::ostream* out)
{
    *out << row.name;
}

class TestLongSession : public testing::TestWithParam<Build>
{
};

TEST_P(TestLongSession, StaysWithinPrivateBytesLimit)
{
    const Build& row = GetParam();
    const LongSessionPlan& plan = row.plan;
    // Saving stays off: the preview path is what runs for every swipe.
    TestRun run(kBaseScenario + LongSessionSwipes(plan.enrolment, plan.capture), {}, WindowsPath(row.exe));
    run.AutoOpen();
    ASSERT_FALSE(run.Program().IsChecked(id::SaveImages));

    RunSwipes(run, id::RegFinger, "OnTemplateReady", 60000);
    CancelFingerData(run);
    const std::size_t afterEnrolment = PrivateBytesOfProcess(run.Program().Pid());

    LogEmptier emptier([&] { run.Program().SetText(id::Log, L""); }, row.emptyLogEvery, plan.enrolment + plan.capture);
    RunSwipes(run, id::VerifyFinger, "OnFeatureReady", plan.captureTimeoutMs, std::ref(emptier));
    CancelFingerData(run);
    const std::size_t afterCapture = PrivateBytesOfProcess(run.Program().Pid());

    // Every swipe went through: both ready lines and the last capture swipe's line are in
    // the log, a preview is shown.
    const std::string log = run.Log();
    for (const std::string& line : {std::string("Reg Template Successfully!\r\n"),
                                    "Swipe info,step:" + std::to_string(plan.capture) + ",img quality:swipe good\r\n",
                                    std::string("Got a feature Successfully to verify\r\n")})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_NE(run.Program().ImageHandle(id::Preview), 0u);
    EXPECT_EQ(SwipesFired(run), plan.enrolment + plan.capture);

    EXPECT_LE(ReportGrowth(row.name, plan, afterEnrolment, afterCapture), plan.allowedGrowth);
}

// The program the other tests drive; beside the 32-bit one, the x64 build the full session.
#ifdef TESTVEMRAQUORL_EXE_X64
INSTANTIATE_TEST_SUITE_P(Builds, TestLongSession,
                         testing::Values(Build{"i686LogEmptiedEvery200", TESTVEMRAQUORL_EXE, kShortLongSession, 200},
                                         Build{"x64WholeLog", TESTVEMRAQUORL_EXE_X64, kLongSession, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(Builds, TestLongSession,
                         testing::Values(Build{"builtWholeLog", TESTVEMRAQUORL_EXE, kLongSession, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace

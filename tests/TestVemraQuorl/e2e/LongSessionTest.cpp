// A long session: 2,000 full-size swipes through the preview must not make the program grow
// (a bitmap, a DC or a buffer left behind per swipe shows as hundreds of kilobytes each).
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/LongSession.h"
#include "tests/harness/ProcessMemory.h"

#include <gtest/gtest.h>

using namespace testvemraquorl_e2e;
using namespace harness;

namespace {

// Each template and feature opens the Finger Data dialog, owned by the main one; Cancel
// closes it and leaves the main dialog as it was before the dialog came up.
void CancelFingerData(TestRun& run)
{
    const DialogWindow dialog = run.Program().WaitForDialog(L"Finger Data");
    EXPECT_EQ(dialog.Owner(), run.Program().Dialog());
    dialog.Click(IDCANCEL);
    dialog.WaitUntilClosed();
}

TEST(TestLongSession, TwoThousandSwipesDoNotGrowTheProgram)
{
    // Saving stays off: the preview path is what runs for every swipe.
    TestRun run(kBaseScenario + LongSessionSwipes(kLongSessionEnrolmentSwipes, kLongSessionCaptureSwipes));
    run.AutoOpen();
    ASSERT_FALSE(run.Program().IsChecked(id::SaveImages));

    RunSwipes(run, id::RegFinger, "OnTemplateReady", 60000);
    CancelFingerData(run);
    const std::size_t afterEnrolment = SettledWorkingSetOfProcess(run.Program().Pid());

    RunSwipes(run, id::VerifyFinger, "OnFeatureReady", 240000);
    CancelFingerData(run);
    const std::size_t afterCapture = SettledWorkingSetOfProcess(run.Program().Pid());

    // Every swipe went through: both ready lines and the last capture swipe's line are in
    // the log, a preview is shown.
    const std::string log = run.Log();
    for (const std::string& line : {std::string("Reg Template Successfully!\r\n"),
                                   "Swipe info,step:" + std::to_string(kLongSessionCaptureSwipes) +
                                       ",img quality:swipe good\r\n",
                                   std::string("Got a feature Successfully to verify\r\n")})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_NE(run.Program().ImageHandle(id::Preview), 0u);
    EXPECT_EQ(SwipesFired(run), kLongSessionEnrolmentSwipes + kLongSessionCaptureSwipes);

    EXPECT_LE(ReportGrowth("TestVemraQuorl", afterEnrolment, afterCapture), kLongSessionAllowedGrowth);
}

} // namespace

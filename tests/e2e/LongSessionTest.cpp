// A long session: 2,000 full-size swipes through the preview must not make the program grow
// (a bitmap, a DC or a buffer left behind per swipe shows as hundreds of kilobytes each).
#include "tests/e2e/SampleRun.h"

#include "tests/harness/LongSession.h"
#include "tests/harness/ProcessMemory.h"

#include <gtest/gtest.h>

using namespace e2e;
using namespace harness;

namespace {

TEST(SampleLongSession, TwoThousandSwipesDoNotGrowTheProgram)
{
    // Saving stays off: the preview path is what runs for every swipe.
    SampleRun run(kBaseScenario + LongSessionSwipes(kLongSessionEnrolmentSwipes, kLongSessionCaptureSwipes));
    run.AutoOpen();
    ASSERT_FALSE(run.Program().IsChecked(id::SaveImages));

    RunSwipes(run, id::StartTemplate, "OnTemplateReady", 60000);
    run.WaitForLog(L"模板合成成功\r\n");
    const std::size_t afterEnrolment = SettledWorkingSetOfProcess(run.Program().Pid());

    RunSwipes(run, id::StartFeature, "OnFeatureReady", 240000);
    const std::wstring log = run.WaitForLog(L"特征获取成功\r\n");
    const std::size_t afterCapture = SettledWorkingSetOfProcess(run.Program().Pid());

    // Every swipe went through: the last capture swipe's line is there, a preview is shown.
    EXPECT_NE(log.find(L"指纹刷取状态,步骤;" + std::to_wstring(kLongSessionCaptureSwipes) + L",图像质量:刷的不错\r\n"),
              std::wstring::npos);
    EXPECT_NE(run.Program().ImageHandle(id::Preview), 0u);
    EXPECT_EQ(SwipesFired(run), kLongSessionEnrolmentSwipes + kLongSessionCaptureSwipes);

    EXPECT_LE(ReportGrowth("sample_VemraQuorl", afterEnrolment, afterCapture), kLongSessionAllowedGrowth);
}

} // namespace

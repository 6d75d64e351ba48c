// A long session: 2,000 full-size swipes through the preview must not make the program grow
// (a bitmap, a DC or a buffer left behind per swipe shows as hundreds of kilobytes each).
#include "tests/e2e/SampleRun.h"

#include "tests/harness/LongSession.h"
#include "tests/harness/Poll.h"
#include "tests/harness/ProcessMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace e2e;

namespace {

constexpr int kEnrolmentSwipes = 100;
constexpr int kCaptureSwipes = 1900;
constexpr long long kAllowedGrowth = 20LL * 1024 * 1024;

// Starts an enrolment or a capture and waits until the reader has fired its ready event,
// which it does only once the program has handled the last swipe.
void RunSwipes(SampleRun& run, int button, const std::string& readyFire, DWORD timeoutMs)
{
    run.Program().Click(button);
    harness::WaitUntil(
        [&] {
            const std::vector<std::string> lines = run.Journal().Lines();
            return std::find(lines.begin(), lines.end(), readyFire) != lines.end();
        },
        readyFire, timeoutMs);
}

TEST(SampleLongSession, TwoThousandSwipesDoNotGrowTheProgram)
{
    // Saving stays off: the preview path is what runs for every swipe.
    SampleRun run(std::string(kBaseScenario) + harness::LongSessionSwipes(kEnrolmentSwipes, kCaptureSwipes));
    run.AutoOpen();
    ASSERT_FALSE(run.Program().IsChecked(id::SaveImages));

    RunSwipes(run, id::StartTemplate, "Fire OnTemplateReady", 60000);
    run.WaitForLog(L"模板合成成功\r\n");
    const std::size_t after100 = harness::WorkingSetOfProcess(run.Program().Pid());

    RunSwipes(run, id::StartFeature, "Fire OnFeatureReady", 240000);
    const std::wstring log = run.WaitForLog(L"特征获取成功\r\n");
    const std::size_t after2000 = harness::WorkingSetOfProcess(run.Program().Pid());

    // Every swipe went through: the last capture swipe's line is there, a preview is shown.
    EXPECT_NE(log.find(L"指纹刷取状态,步骤;" + std::to_wstring(kCaptureSwipes) + L",图像质量:刷的不错\r\n"),
              std::wstring::npos);
    EXPECT_NE(run.Program().ImageHandle(id::Preview), 0u);
    const std::vector<std::string> journal = run.Journal().Lines();
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& line) { return line.rfind("Fire OnSwipeImage ", 0) == 0; }),
              kEnrolmentSwipes + kCaptureSwipes);

    std::printf("sample working set after swipe %d: %zu KB; after swipe %d: %zu KB\n", kEnrolmentSwipes,
                after100 / 1024, kEnrolmentSwipes + kCaptureSwipes, after2000 / 1024);
    EXPECT_LE(harness::Growth(after100, after2000), kAllowedGrowth);
}

} // namespace

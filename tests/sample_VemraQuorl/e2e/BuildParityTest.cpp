// The 32-bit program that users get and the x64 build save and preview every image alike,
// byte for byte and pixel for pixel: the preview's shrink computes in floating point, where
// the two builds' arithmetic could part.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/ExpectedBmp.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/Screen.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace sample_e2e;

namespace
{

constexpr int kCode = harness::kTwoReadersDeviceCode;

// What one build made of one swipe: the saved file and the preview control's pixels.
struct Shown
{
    std::string file;
    harness::Pixels preview;
};

bool SamePixels(const harness::Pixels& a, const harness::Pixels& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// Captures one swipe of this image with the save box checked; returns the saved file and
// the preview once it has painted and stays the same.
Shown CaptureWith(const std::wstring& exe, const std::string& text, int width, int height)
{
    RemoveSavedImages(kCode);
    SampleRun run(kBaseScenario + harness::ImageSwipe("feature", width, height, text), exe);
    auto& program = run.Program();
    run.AutoOpen();
    const harness::Pixels empty = program.CaptureControl(id::Preview);
    program.SetChecked(id::SaveImages, true);
    program.Click(id::StartFeature);
    run.WaitForLog(L"特征获取成功\r\n");
    std::optional<harness::Pixels> last;
    harness::WaitUntil(
        [&] {
            harness::Pixels now = program.CaptureControl(id::Preview);
            const bool settled = !SamePixels(now, empty) && last && SamePixels(now, *last);
            last = std::move(now);
            return settled;
        },
        "the preview to paint");
    std::string file = harness::ReadFileBytes(SavedImagePath(kCode, 0)).value_or("");
    RemoveSavedImages(kCode);
    return {std::move(file), std::move(*last)};
}

struct Image
{
    const char* name;
    int width;
    int height;
    int seed;
};

void PrintTo(const Image& row, std::ostream* out)
{
    *out << row.name;
}

class SampleBuildParity : public testing::TestWithParam<Image>
{
};

TEST_P(SampleBuildParity, TheI686AndX64BuildsSaveAndPreviewTheSameBytes)
{
    const Image& row = GetParam();
    const std::wstring i686 = SampleExePath();
    const std::wstring x64 = harness::WindowsPath(SAMPLE_EXE_X64);
    ASSERT_EQ(harness::ProgramBits(i686), 32);
    ASSERT_EQ(harness::ProgramBits(x64), 64);
    const std::string text = harness::PatternText(row.width, row.height, row.seed);

    const Shown shown32 = CaptureWith(i686, text, row.width, row.height);
    const Shown shown64 = CaptureWith(x64, text, row.width, row.height);
    EXPECT_EQ(shown32.file, harness::ExpectedGrayBmp(text, row.width, row.height));
    EXPECT_EQ(shown32.file, shown64.file);
    EXPECT_TRUE(SamePixels(shown32.preview, shown64.preview)) << "the previews differ";
}

// Full size, and sizes whose quarter is no whole number of pixels.
INSTANTIATE_TEST_SUITE_P(Images, SampleBuildParity,
                         testing::Values(Image{"FullSize", 256, 360, 7}, Image{"OddSizes", 255, 359, 11},
                                         Image{"Small", 37, 53, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Captured images: previews, the saved BMP files and their numbering, the ignored step,
// and images that cannot be shown.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/FaultySwipes.h"
#include "tests/harness/ImageSavingTest.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sample_e2e;
using harness::FillText;
using harness::kImageCode;

namespace
{

uint32_t CentrePixel(harness::ProgramUnderTest& program)
{
    const harness::Pixels pixels = program.CaptureControl(id::Preview);
    return pixels.At(pixels.width / 2, pixels.height / 2);
}

bool CentreBecomes(harness::ProgramUnderTest& program, uint32_t rgb)
{
    return harness::PollUntil([&] { return CentrePixel(program) == rgb; }, 5000);
}

// Saved images are plain gray BMP files; enrolment and capture end with their log line.
struct Saving
{
    using Run = SampleRun;
    static constexpr int kSaveImages = id::SaveImages;
    static constexpr harness::BmpVariant kVariant = harness::BmpVariant::Plain;
    static void Enrol(SampleRun& run) { run.ClickAndWaitForLog(id::StartTemplate, L"模板合成成功\r\n"); }
    static void Capture(SampleRun& run) { run.ClickAndWaitForLog(id::StartFeature, L"特征获取成功\r\n"); }
};

using SampleImages = harness::WithoutSavedImages<>;

TEST_F(SampleImages, SavesEachImageAsAGrayBmpAndNumbersOnlySavedOnes)
{
    harness::ExpectImagesSavedAndNumberedWhileChecked<Saving>(kBaseScenario);
}

TEST_F(SampleImages, StepMinusOneIsIgnoredEntirely)
{
    const std::string shown = FillText(256, 360, 0x80);
    SampleRun run(std::string(kBaseScenario) + "swipe template step=-1 quality=3 image=fill:40 delay=20\n" +
                  harness::ImageSwipe("template", 256, 360, shown, "step=1 delay=800"));
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    const std::wstring log = run.Log();
    program.Click(id::StartTemplate);
    const std::wstring started = run.Log();

    run.WaitForJournal("Fire OnSwipeImage -1 3");
    program.SendToDialog(WM_NULL); // the event handler has returned
    EXPECT_EQ(run.Log(), started);
    EXPECT_EQ(program.ImageHandle(id::Preview), 0u);
    EXPECT_FALSE(harness::Saved(kImageCode, 0));

    run.WaitForLog(L"模板合成成功\r\n");
    EXPECT_EQ(run.LogSince(log), kSeparator +
                                     L"请刷取指纹...\r\n注意：一个手指最少按三次以上才可以合成模板。\r\n"
                                     L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n模板合成成功\r\n" +
                                     kSeparator);
    EXPECT_TRUE(harness::SavedImageIs<Saving>(0, shown, 256, 360));
    EXPECT_FALSE(harness::Saved(kImageCode, 1));
    EXPECT_TRUE(CentreBecomes(program, 0x808080));

    // The preview is the image at a quarter of its size, centred in the control.
    const harness::Pixels pixels = program.CaptureControl(id::Preview);
    const auto box = harness::Bounds(pixels, 0x808080);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->right - box->left, 64);
    EXPECT_EQ(box->bottom - box->top, 90);
    EXPECT_LE(std::abs((box->left + box->right) - pixels.width), 2);
    EXPECT_LE(std::abs((box->top + box->bottom) - pixels.height), 2);
}

// A swipe whose image does not match its text or sizes. A refused one leaves the preview,
// the files and the numbering alone; a shown one is previewed and saved as the program
// decodes it: `shown`, width × height pixels, with zeros past the pairs it decoded.
struct FaultyImage
{
    const char* name;
    std::string swipe; // the faulty event's keys
    std::string shown; // the decoded image text; empty: refused
    int width = 0, height = 0;
    uint32_t upper = 0, lower = 0; // the preview a quarter of its height above and below its centre
};

void PrintTo(const FaultyImage& row, std::ostream* out)
{
    *out << row.name;
}

using SampleFaultyImage = harness::WithoutSavedImages<testing::TestWithParam<FaultyImage>>;

// Whether the preview shows `upper` and `lower` a quarter of a `previewHeight` preview
// above and below the control's centre.
bool PreviewBecomes(harness::ProgramUnderTest& program, int previewHeight, uint32_t upper, uint32_t lower)
{
    const int offset = previewHeight / 4;
    return harness::PollUntil(
        [&] {
            const harness::Pixels pixels = program.CaptureControl(id::Preview);
            const int x = pixels.width / 2, y = pixels.height / 2;
            return pixels.At(x, y - offset) == upper && pixels.At(x, y + offset) == lower;
        },
        5000);
}

TEST_P(SampleFaultyImage, ShowsWhatFitsRefusesTheRestAndLogsTheSwipe)
{
    const FaultyImage& faulty = GetParam();
    const bool refused = faulty.shown.empty();
    const std::string before = FillText(256, 360, 0x80);
    const std::string after = FillText(256, 360, 0xC0);
    SampleRun run(kBaseScenario + harness::FaultyBetweenGood(before, faulty.swipe, after));
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    program.Click(id::StartTemplate);

    run.WaitForLog(L"步骤;1,");
    const uintptr_t first = program.ImageHandle(id::Preview);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(CentreBecomes(program, 0x808080));

    run.WaitForLog(L"指纹刷取状态,步骤;2,图像质量:图像点数太少\r\n");
    if (refused)
    {
        EXPECT_EQ(program.ImageHandle(id::Preview), first);
        EXPECT_EQ(CentrePixel(program), 0x808080u);
        EXPECT_FALSE(harness::Saved(kImageCode, 1));
    }
    else
    {
        EXPECT_NE(program.ImageHandle(id::Preview), first);
        EXPECT_TRUE(PreviewBecomes(program, faulty.height / 4, faulty.upper, faulty.lower));
        EXPECT_TRUE(harness::SavedImageIs<Saving>(1, faulty.shown, faulty.width, faulty.height)) << "c:\\5-1.bmp";
    }

    run.WaitForLog(L"模板合成成功\r\n");
    EXPECT_FALSE(program.HasExited());
    EXPECT_TRUE(CentreBecomes(program, 0xC0C0C0));
    harness::ExpectSavedAroundFaulty<Saving>(before, after, refused);
}

const std::string kSmall = "image=hex:" + FillText(8, 8, 0x33);

std::vector<FaultyImage> FaultyImages()
{
    std::vector<FaultyImage> rows;
    for (const auto& [name, keys] : harness::UnshowableSwipes(FillText(8, 8, 0x33)))
        rows.push_back({name, keys, ""});
    const FaultyImage own[] = {
        // 1001 pixels a row are stored in 1004 bytes: 1,004,000 bytes, beyond the buffer.
        {"BeyondImageBuffer", "width=1001 height=1000 image=fill:80", ""},
        // Lengths beyond the text: the block is the text's, which holds the image.
        {"LengthBeyondText", "width=8 height=8 length=400 " + kSmall, FillText(8, 8, 0x33), 8, 8, 0x333333, 0x333333},
        {"HugeLength", "width=8 height=8 length=2147483646 " + kSmall, FillText(8, 8, 0x33), 8, 8, 0x333333, 0x333333},
        // A length counting pixels instead of characters: the first half of the text decoded,
        // the lower half of the image black.
        {"LengthCountsPixels", "width=64 height=64 length=4096 image=fill:60", FillText(64, 32, 0x60), 64, 64, 0x606060,
         0x000000},
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Images, SampleFaultyImage, testing::ValuesIn(FaultyImages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Captured images in TestVemraQuorl: the saved BMP files (the file variant, numbered per
// saved image) while the box is checked, the quarter-size preview, and swipes whose image
// does not match its text or sizes, or does not fit this program's 300,000-byte pixel area.
#include "tests/TestVemraQuorl/e2e/FingerSession.h"

#include "tests/harness/FaultySwipes.h"
#include "tests/harness/ImageSavingTest.h"
#include "tests/harness/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace testvemraquorl_e2e;
using harness::ImageSwipe;
using harness::kImageCode;

namespace
{

// An image text of `body` pixels with a top-left 4 × 4 corner of `corner`: the preview control
// fills the area around the preview with the colour of its top-left pixel.
std::string MarkedText(int width, int height, unsigned char body, unsigned char corner)
{
    const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned char value = x < 4 && y < 4 ? corner : body;
            text += digits[value >> 4];
            text += digits[value & 15];
        }
    return text;
}

// The preview shows a `width` × `height` area of colour `rgb`, centred across the control
// (and down it too when `centredDown`); 0 × 0: the colour fills the whole control.
testing::AssertionResult PreviewShows(harness::ProgramUnderTest& program, uint32_t rgb, int width, int height,
                                      bool centredDown = true)
{
    harness::Pixels pixels;
    std::optional<RECT> box;
    const bool shown = harness::PollUntil(
        [&] {
            pixels = program.CaptureControl(id::Preview);
            box = harness::Bounds(pixels, rgb);
            if (box && width == 0)
                return box->left == 0 && box->top == 0 && box->right == pixels.width && box->bottom == pixels.height;
            return box && box->right - box->left == width && box->bottom - box->top == height &&
                   std::abs((box->left + box->right) - pixels.width) <= 2 &&
                   (!centredDown || std::abs((box->top + box->bottom) - pixels.height) <= 2);
        },
        5000);
    if (shown)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure()
                   << "control " << pixels.width << " x " << pixels.height << ", centre " << std::hex
                   << pixels.At(pixels.width / 2, pixels.height / 2) << std::dec;
    if (box)
        failure << ", colour at " << box->left << "," << box->top << " to " << box->right << "," << box->bottom;
    return failure;
}

// Saved images are the file variant; enrolment and capture end with the Finger Data dialog.
struct Saving
{
    using Run = TestRun;
    static constexpr int kSaveImages = id::SaveImages;
    static constexpr harness::BmpVariant kVariant = harness::BmpVariant::File;
    static void Enrol(TestRun& run) { EnrolAndCancel(run); }
    static void Capture(TestRun& run) { CaptureAndCancel(run); }
};

using TestImages = harness::WithoutSavedImages<>;

TEST_F(TestImages, SavesEachImageAsTheFileVariantAndNumbersOnlySavedOnes)
{
    harness::ExpectImagesSavedAndNumberedWhileChecked<Saving>(kBaseScenario);
}

TEST_F(TestImages, PreviewIsTheQuarterSizeAreaMeanCentredAndASteplessSwipeShowsNothing)
{
    // A checkerboard of 0x28 and 0xA8: every 4 × 4 area averages 0x68, any single pixel is
    // one of the two. Its top-left 4 × 4 corner is 0x10, the colour around the preview.
    std::string board;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 256; ++x)
            board += x < 4 && y < 4 ? "10" : (x + y) % 2 ? "A8" : "28";
    TestRun run(kBaseScenario + "swipe template step=-1 image=fill:40 delay=20\n" +
                ImageSwipe("template", 256, 360, board, "step=1 delay=800"));
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    const size_t mark = run.JournalMark();
    program.Click(id::RegFinger);

    run.WaitForJournal("Fire OnSwipeImage -1 0");
    program.SendToDialog(WM_NULL); // the event handler has returned
    EXPECT_EQ(program.ImageHandle(id::Preview), 0u);
    EXPECT_FALSE(harness::Saved(kImageCode, 0));

    CloseFingerData(WaitForNewFingerData(run, {}), IDCANCEL);
    EXPECT_EQ(harness::CallCount(run.CallsSince(mark), "GetDeviceCode"), 1u);
    EXPECT_TRUE(harness::SavedImageIs<Saving>(0, board, 256, 360));
    EXPECT_FALSE(harness::Saved(kImageCode, 1));
    EXPECT_NE(program.ImageHandle(id::Preview), 0u);
    EXPECT_TRUE(PreviewShows(program, 0x686868, 64, 90));
    const harness::Pixels pixels = program.CaptureControl(id::Preview);
    EXPECT_FALSE(harness::Bounds(pixels, 0x282828).has_value());
    EXPECT_FALSE(harness::Bounds(pixels, 0xA8A8A8).has_value());
    EXPECT_EQ(pixels.At(0, 0), 0x101010u);
}

// A swipe whose image does not match its text or sizes. A refused one leaves the preview,
// the files and the numbering alone; a shown one is previewed and saved as the program
// decodes it: `shown`, width × height pixels, with zeros past the pairs it decoded. Its
// preview holds an area of `colour` of `previewWidth` × `previewHeight`, centred across the
// control (and down it when `centredDown`).
struct FaultyImage
{
    const char* name;
    std::string swipe; // the faulty event's keys
    std::string shown; // the decoded image text; empty: refused
    int width = 0, height = 0;
    uint32_t colour = 0;
    int previewWidth = 0, previewHeight = 0;
    bool centredDown = true;
};

void PrintTo(const FaultyImage& row, std::ostream* out)
{
    *out << row.name;
}

using TestFaultyImage = harness::WithoutSavedImages<testing::TestWithParam<FaultyImage>>;

TEST_P(TestFaultyImage, ShowsWhatFitsRefusesTheRestAndLogsTheSwipe)
{
    const FaultyImage& faulty = GetParam();
    const bool refused = faulty.shown.empty();
    const std::string before = MarkedText(256, 360, 0x70, 0x10);
    const std::string after = MarkedText(256, 360, 0x90, 0x10);
    TestRun run(kBaseScenario + harness::FaultyBetweenGood(before, faulty.swipe, after));
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    const std::string log = run.Log();
    program.Click(id::RegFinger);

    program.WaitForText(id::Log, L"step:1,");
    const uintptr_t first = program.ImageHandle(id::Preview);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(PreviewShows(program, 0x707070, 64, 90));

    program.WaitForText(id::Log, L"Swipe info,step:2,img quality:bad img\r\n");
    if (refused)
    {
        EXPECT_EQ(program.ImageHandle(id::Preview), first);
        EXPECT_TRUE(PreviewShows(program, 0x707070, 64, 90));
        EXPECT_FALSE(harness::Saved(kImageCode, 1));
    }
    else
    {
        EXPECT_NE(program.ImageHandle(id::Preview), first);
        EXPECT_TRUE(
            PreviewShows(program, faulty.colour, faulty.previewWidth, faulty.previewHeight, faulty.centredDown));
        EXPECT_TRUE(harness::SavedImageIs<Saving>(1, faulty.shown, faulty.width, faulty.height)) << "c:\\5-1.bmp";
    }

    program.WaitForText(id::Log, L"step:3,");
    EXPECT_TRUE(PreviewShows(program, 0x909090, 64, 90));
    const harness::DialogWindow data = WaitForNewFingerData(run, {});
    CloseFingerData(data, IDCANCEL);
    EXPECT_FALSE(program.HasExited());
    EXPECT_EQ(run.LogSince(log), kTemplateStart + SwipeLine(1, "swipe good") + SwipeLine(2, "bad img") +
                                     SwipeLine(3, "swipe good") + kTemplateReady);
    harness::ExpectSavedAroundFaulty<Saving>(before, after, refused);
}

const std::string kSmallText = MarkedText(8, 8, 0x33, 0x11);
const std::string kSmall = "image=hex:" + kSmallText;
const std::string kLarge = MarkedText(480, 625, 0x50, 0x11);

std::vector<FaultyImage> FaultyImages()
{
    std::vector<FaultyImage> rows;
    for (const auto& [name, keys] : harness::UnshowableSwipes(kSmallText))
        rows.push_back({name, keys, ""});
    const FaultyImage own[] = {
        // 300,600 pixel bytes: beyond this program's pixel area, within the sample's.
        {"BeyondPixelArea", "width=600 height=501 image=fill:50", ""},
        // 299,899 pixels, but rows of 604 bytes: 301,396 bytes of pixel area.
        {"StrideBeyondPixelArea", "width=601 height=499 image=fill:50", ""},
        // Exactly the pixel area.
        {"FillsThePixelArea", "width=480 height=625 image=hex:" + kLarge, kLarge, 480, 625, 0x505050, 120, 156},
        // Narrower and lower than 4 pixels: a preview of one pixel, which is also the colour
        // around it.
        {"Tiny", "width=3 height=3 image=fill:33", harness::FillText(3, 3, 0x33), 3, 3, 0x333333, 0, 0},
        // Lengths beyond the text: the block is the text's, which holds the image.
        {"LengthBeyondText", "width=8 height=8 length=400 " + kSmall, kSmallText, 8, 8, 0x333333, 2, 2},
        {"HugeLength", "width=8 height=8 length=2147483646 " + kSmall, kSmallText, 8, 8, 0x333333, 2, 2},
        // A length counting pixels instead of characters: the first half of the text decoded,
        // the lower half of the image black.
        {"LengthCountsPixels", "width=64 height=64 length=4096 image=fill:60", harness::FillText(64, 32, 0x60), 64, 64,
         0x000000, 16, 8, false},
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Images, TestFaultyImage, testing::ValuesIn(FaultyImages()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Captured images: previews, the saved BMP files and their numbering, the ignored step,
// and images that cannot be shown.
#include "tests/e2e/ExpectedBmp.h"
#include "tests/e2e/SampleRun.h"

#include "tests/harness/Files.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace e2e;

namespace {

constexpr int kCode = 5; // the base scenario's device code

// The saved files lie outside any per-test folder, so they are removed before each test as well as
// after: a leftover file would break the checks that a number has not been used.
class SampleImages : public testing::Test
{
protected:
    void SetUp() override { RemoveSavedImages(kCode); }
    void TearDown() override { RemoveSavedImages(kCode); }
};

// A width × height image text of a pattern that differs per row and column.
std::string PatternText(int width, int height, int seed)
{
    const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The mask keeps the value in one byte, so it always gives two digits. For x=1, y=2,
            // seed=1 it is 7 + 26 + 31 = 64, written as "40".
            const int value = (x * 7 + y * 13 + seed * 31) & 0xFF;
            text += digits[value >> 4];
            text += digits[value & 15];
        }
    return text;
}

// Builds one scenario line; the line end is part of it, so results can be concatenated. Keys such
// as step or delay go in extra, after the image text.
std::string Swipe(const char* kind, int width, int height, const std::string& text, const std::string& extra = "")
{
    return std::string("swipe ") + kind + " width=" + std::to_string(width) + " height=" + std::to_string(height) +
           " image=hex:" + text + " " + extra + "\n";
}

// A file that cannot be read counts as not saved; otherwise every byte must agree, the BMP headers
// included.
bool SavedAs(int number, const std::string& expected)
{
    const auto bytes = harness::ReadFileBytes(SavedImagePath(kCode, number));
    return bytes && *bytes == expected;
}

// Compares whole entries, so a call recorded with arguments after its name would not be counted.
size_t CountOf(const std::vector<std::string>& calls, const std::string& name)
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

uint32_t CentrePixel(harness::ProgramUnderTest& program)
{
    const harness::Pixels pixels = program.CaptureControl(id::Preview);
    return pixels.At(pixels.width / 2, pixels.height / 2);
}

// Polls because the control may be repainted some time after the log line or event the test has
// waited for.
bool CentreBecomes(harness::ProgramUnderTest& program, uint32_t rgb)
{
    return harness::PollUntil([&] { return CentrePixel(program) == rgb; }, 5000);
}

TEST_F(SampleImages, SavesEachImageAsAGrayBmpAndNumbersOnlySavedOnes)
{
    // 42 pixels a row: stored rows of 44 bytes. The second text has lower-case and invalid
    // digits, which end their pair with the value reached so far.
    std::string second = PatternText(42, 30, 2);
    // The step of 10 is even, so each change keeps its place in a digit pair: 'a' is always a
    // first digit, 'f' a second and 'Z' a first. The bound keeps i + 6 inside the text.
    for (size_t i = 0; i + 8 < second.size(); i += 10)
    {
        second[i] = 'a';
        second[i + 3] = 'f';
        second[i + 6] = 'Z';
    }
    const std::string texts[] = {PatternText(42, 30, 1), second, PatternText(42, 30, 3), PatternText(42, 30, 4),
                                 PatternText(42, 30, 5)};
    std::string scenario(kBaseScenario);
    for (int i = 0; i < 3; ++i)
        scenario += Swipe("template", 42, 30, texts[i], "delay=20");
    // Both captures below play this one feature line, so the second capture is expected to save
    // texts[3] too.
    scenario += Swipe("feature", 42, 30, texts[3], "delay=20");
    SampleRun run(scenario);
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);

    // Taken after opening, so that only calls made during the enrolment are counted: one
    // GetDeviceCode for each of the three saved images.
    const size_t enrolling = run.JournalMark();
    program.Click(id::StartTemplate);
    run.WaitForLog(L"模板合成成功\r\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SavedAs(i, ExpectedGrayBmp(texts[i], 42, 30))) << "c:\\5-" << i << ".bmp";
    EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, 3)));
    EXPECT_EQ(CountOf(run.CallsSince(enrolling), "GetDeviceCode"), 3u);

    // Box clear: nothing saved, no number used, the device code not even asked for.
    program.SetChecked(id::SaveImages, false);
    const size_t capturing = run.JournalMark();
    program.Click(id::StartFeature);
    run.WaitForLog(L"特征获取成功\r\n");
    EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, 3)));
    EXPECT_EQ(CountOf(run.CallsSince(capturing), "GetDeviceCode"), 0u);

    program.SetChecked(id::SaveImages, true);
    // The log already holds the success line of the first capture. Searching only what follows
    // this mark makes the wait end with the second one.
    const std::wstring mark = run.Log();
    program.Click(id::StartFeature);
    harness::WaitUntil([&] { return run.LogSince(mark).find(L"特征获取成功\r\n") != std::wstring::npos; }, "the second feature");
    // The unsaved capture in between used no number, so this image follows 0, 1 and 2 directly as
    // number 3.
    EXPECT_TRUE(SavedAs(3, ExpectedGrayBmp(texts[3], 42, 30)));
    EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, 4)));
}

TEST_F(SampleImages, StepMinusOneIsIgnoredEntirely)
{
    // The ignored swipe is filled with 40 and the next one with 80, so a wrongly used image would
    // show in the preview or in the file. The delay of 800 on the second swipe leaves time to
    // check that nothing has changed before it arrives.
    const std::string shown = FillText(256, 360, 0x80);
    SampleRun run(std::string(kBaseScenario) + "swipe template step=-1 quality=3 image=fill:40 delay=20\n" +
                  Swipe("template", 256, 360, shown, "step=1 delay=800"));
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    const std::wstring log = run.Log();
    program.Click(id::StartTemplate);
    const std::wstring started = run.Log();

    // The program logs nothing for step -1, so the reader's journal is the only place where the
    // test can see that the event was fired.
    harness::WaitUntil([&] { auto lines = run.Journal().Lines();
                             return std::find(lines.begin(), lines.end(), "Fire OnSwipeImage -1 3") != lines.end(); },
                       "the ignored swipe event");
    program.SendToDialog(WM_NULL); // the event handler has returned
    EXPECT_EQ(run.Log(), started);
    EXPECT_EQ(program.ImageHandle(id::Preview), 0u);
    EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, 0)));

    run.WaitForLog(L"模板合成成功\r\n");
    // The whole text since before the click is compared, so an extra line for the ignored step
    // would fail here.
    EXPECT_EQ(run.LogSince(log), kSeparator + L"请刷取指纹...\r\n注意：一个手指最少按三次以上才可以合成模板。\r\n"
                                     L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n模板合成成功\r\n" + kSeparator);
    // Number 0 goes to the second swipe, which shows that the ignored one did not use up a number.
    EXPECT_TRUE(SavedAs(0, ExpectedGrayBmp(shown, 256, 360)));
    EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, 1)));
    EXPECT_TRUE(CentreBecomes(program, 0x808080));

    // The preview is the image at a quarter of its size, centred in the control.
    const harness::Pixels pixels = program.CaptureControl(id::Preview);
    // The bounds start inverted, so the first matching pixel sets all four. If none matches, right
    // - left + 1 comes to minus the control's width and the size check fails.
    int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.At(x, y) == 0x808080)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A quarter of 256 by 360 is 64 by 90.
    EXPECT_EQ(right - left + 1, 64);
    EXPECT_EQ(bottom - top + 1, 90);
    // left + right + 1 is twice the image's centre. For a control 100 wide, an image from 18 to 81
    // gives 100 and a difference of 0; the allowed 2 is therefore one pixel off centre.
    EXPECT_LE(std::abs((left + right + 1) - pixels.width), 2);
    EXPECT_LE(std::abs((top + bottom + 1) - pixels.height), 2);
}

// A swipe whose image the program cannot show as it is. Unshowable ones must leave the
// preview, the files and the numbering alone; for the unsettled ones only survival and the
// next good image count.
struct FaultyImage
{
    // Also becomes the test's name suffix, so it must be unique and made of characters GoogleTest
    // accepts there.
    const char* name;
    std::string swipe; // the faulty event's keys
    bool unshowable;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of the
// bytes of the structure.
void PrintTo(const FaultyImage& row, std::ostream* out) { *out << row.name; }

class SampleFaultyImage : public testing::TestWithParam<FaultyImage>
{
protected:
    void SetUp() override { RemoveSavedImages(kCode); }
    void TearDown() override { RemoveSavedImages(kCode); }
};

TEST_P(SampleFaultyImage, ProgramSurvivesAndLogsTheSwipe)
{
    const FaultyImage& faulty = GetParam();
    const std::string before = FillText(256, 360, 0x80);
    const std::string after = FillText(256, 360, 0xC0);
    // The faulty swipe sits between two good ones of different grays, 80 and C0, so the centre
    // pixel tells which of them is on show. The delays of 1000 leave time for the checks after
    // each step.
    SampleRun run(std::string(kBaseScenario) + Swipe("template", 256, 360, before, "step=1 delay=20") +
                  "swipe template step=2 quality=2 delay=1000 " + faulty.swipe + "\n" +
                  Swipe("template", 256, 360, after, "step=3 delay=1000"));
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    program.Click(id::StartTemplate);

    run.WaitForLog(L"步骤;1,");
    const uintptr_t first = program.ImageHandle(id::Preview);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(CentreBecomes(program, 0x808080));

    run.WaitForLog(L"指纹刷取状态,步骤;2,图像质量:图像点数太少\r\n");
    // The same handle and the same gray together show that the first preview was neither replaced
    // nor painted over.
    if (faulty.unshowable)
    {
        EXPECT_EQ(program.ImageHandle(id::Preview), first);
        EXPECT_EQ(CentrePixel(program), 0x808080u);
        EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, 1)));
    }

    run.WaitForLog(L"模板合成成功\r\n");
    EXPECT_FALSE(program.HasExited());
    EXPECT_TRUE(CentreBecomes(program, 0xC0C0C0));
    EXPECT_TRUE(SavedAs(0, ExpectedGrayBmp(before, 256, 360)));
    // The good image after the faulty one takes number 1 if the faulty one was not saved. In an
    // unsettled case the program may have saved it as 1, and the good image is then number 2; the
    // existence of file 2 decides which to expect.
    const int last = faulty.unshowable || !harness::FileExists(SavedImagePath(kCode, 2)) ? 1 : 2;
    EXPECT_TRUE(SavedAs(last, ExpectedGrayBmp(after, 256, 360))) << "c:\\5-" << last << ".bmp";
    EXPECT_FALSE(harness::FileExists(SavedImagePath(kCode, last + 1)));
}

// 8 by 8 pixels at two digits each make 128 digits, the length that fits this text; the cases
// below depart from it.
const std::string kSmall = "image=hex:" + FillText(8, 8, 0x33);

// Each case breaks one relation between size, length and text. BothNegative is the subtle one: -8
// * -8 * 2 is again 128, so comparing the product with the length does not reveal it.
// SizeBeyondText needs 256 * 360 * 2 = 184320 digits but has 128.
INSTANTIATE_TEST_SUITE_P(
    Images, SampleFaultyImage,
    testing::Values(FaultyImage{"OddLength", "width=8 height=8 length=127 " + kSmall, true},
                    FaultyImage{"ZeroLength", "width=8 height=8 length=0 " + kSmall, true},
                    FaultyImage{"NullImage", "width=8 height=8 length=128 image=null", true},
                    FaultyImage{"SizeBeyondText", "width=256 height=360 length=128 " + kSmall, true},
                    FaultyImage{"ZeroWidth", "width=0 height=8 length=128 " + kSmall, true},
                    FaultyImage{"NegativeHeight", "width=8 height=-8 length=128 " + kSmall, true},
                    FaultyImage{"BothNegative", "width=-8 height=-8 length=128 " + kSmall, true},
                    FaultyImage{"Enormous", "width=32767 height=32767 length=128 " + kSmall, true},
                    FaultyImage{"LengthBeyondText", "width=8 height=8 length=400 " + kSmall, false},
                    FaultyImage{"HugeLength", "width=8 height=8 length=2147483646 " + kSmall, false},
                    FaultyImage{"BeyondImageBuffer", "width=1001 height=1000 image=fill:80", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

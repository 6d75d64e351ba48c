// The preview: a device bitmap from the BMP image, shrunk to a quarter into an image
// static, the previous preview deleted and the dialog told.
#include "imaging/Preview.h"

#include "imaging/FlipRows.h"
#include "imaging/GrayBmp.h"
#include "tests/imaging/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
inline void DestroyWindowOwned(HWND hwnd) noexcept
{
    ::DestroyWindow(hwnd);
}
using UniqueWindow = UniqueHandle<HWND, DestroyWindowOwned>;

// Global because a window procedure has no access to the fixture; SetUp puts it back to zero for
// each case.
int g_previewShownCount = 0;

// Counts the notification only when both parameters are zero. The cases never run a message loop,
// so the message has to be sent: a posted one would still be in the queue when the count is
// compared.
LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == kPreviewShownMessage && wParam == 0 && lParam == 0)
        ++g_previewShownCount;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A stand-in dialog with an image static as the programs set it up.
class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DialogProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ImagingPreviewTestDialog";
        ::RegisterClassW(&wc); // fails harmlessly when registered by an earlier case
        m_dialog.reset(::CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr,
                                       wc.hInstance, nullptr));
        ASSERT_TRUE(m_dialog);
        m_static = ::CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, 10, 10, 100, 120,
                                   m_dialog.get(), nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_static, nullptr);
        g_previewShownCount = 0;
    }
    void TearDown() override
    {
        if (m_static)
            ::DeleteObject(Shown()); // the static does not delete its picture itself
    }

    HBITMAP Shown() const { return reinterpret_cast<HBITMAP>(::SendMessageW(m_static, STM_GETIMAGE, IMAGE_BITMAP, 0)); }

    // Puts a random top-row-first gray image into g_bmpImage as the main program does.
    std::vector<std::uint8_t> BuildImage(int width, int height, unsigned seed)
    {
        // A fixed seed gives the same pixels on every run, so a failure can be repeated.
        std::mt19937 rng(seed);
        std::vector<std::uint8_t> pixels(std::size_t(width) * height);
        for (auto& p : pixels)
            p = static_cast<std::uint8_t>(rng());
        // Flips a copy, because a BMP with positive height stores its bottom row first while the
        // caller needs the pixels top row first to compare with.
        std::vector<std::uint8_t> block = pixels;
        EXPECT_TRUE(FlipRows(block.data(), width, height));
        EXPECT_TRUE(BuildGrayBmp(block.data(), block.size(), width, height));
        return pixels;
    }

    UniqueWindow m_dialog;
    HWND m_static = nullptr;
    CStretchImage m_stretcher;
};

// Checks that `bitmap` shows the gray `pixels` (top row first) shrunk to w × h.
void ExpectShrunkGray(HBITMAP bitmap, const std::vector<std::uint8_t>& pixels, int width, int height, int w, int h)
{
    // Spreads each gray value over blue, green and red, so the expected picture goes through the
    // same 24-bit averaging as the shown one.
    RgbImage gray(width, height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        std::memset(gray.bytes.data() + 3 * i, pixels[i], 3);
    const RgbImage shown = ReadBitmap(bitmap);
    EXPECT_EQ(shown.width, w);
    EXPECT_EQ(shown.height, h);
    // Comparing the whole vectors also fails when the sizes differ, as they do when either image
    // came back empty.
    EXPECT_TRUE(shown.bytes == ResizedCopy(gray, w, h).bytes);
}
} // namespace

TEST_F(PreviewTest, CreateBmpBitmapShowsTheImageTopRowFirst)
{
    // 250 is not a multiple of four, so each BMP row carries two padding bytes (252 in all); a
    // reader that ignored them would shift every row after the first.
    const std::vector<std::uint8_t> pixels = BuildImage(250, 7, 1);
    const UniqueBitmap bitmap(CreateBmpBitmap(m_dialog.get(), g_bmpImage, g_bmpImageSize));
    ASSERT_TRUE(bitmap);
    RgbImage image = ReadBitmap(bitmap.get());
    ASSERT_EQ(image.width, 250);
    ASSERT_EQ(image.height, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 250; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(image.At(x, y, ch), pixels[y * 250 + x]) << x << "," << y;
}

TEST_F(PreviewTest, CreateBmpBitmapRefusesWhatIsNotACompleteBmpImage)
{
    BuildImage(16, 16, 2);
    // Works on an exact-length copy, so that the length passed can be cut by one byte and the
    // signature damaged without touching g_bmpImage.
    std::vector<unsigned char> image(g_bmpImage, g_bmpImage + GrayBmpFileSize());
    EXPECT_EQ(CreateBmpBitmap(m_dialog.get(), image.data(), image.size() - 1), nullptr);
    image[0] = 'X';
    // The length is right again here, so the damaged first letter of the signature is the only
    // reason left to refuse.
    EXPECT_EQ(CreateBmpBitmap(m_dialog.get(), image.data(), image.size()), nullptr);
    EXPECT_EQ(CreateBmpBitmap(m_dialog.get(), nullptr, 0), nullptr);
}

TEST_F(PreviewTest, SwipeOf256By360ShowsA64By90PreviewAndTellsTheDialog)
{
    const std::vector<std::uint8_t> pixels = BuildImage(256, 360, 3);
    ASSERT_TRUE(ShowPreview(m_dialog.get(), m_static, m_stretcher, 256, 360));
    EXPECT_EQ(g_previewShownCount, 1);
    ExpectShrunkGray(Shown(), pixels, 256, 360, 64, 90);
}

TEST_F(PreviewTest, ANewPreviewDeletesThePreviousOne)
{
    BuildImage(40, 40, 4);
    ASSERT_TRUE(ShowPreview(m_dialog.get(), m_static, m_stretcher, 40, 40));
    const HBITMAP first = Shown();
    // Makes sure the handle is a live bitmap before the second preview; without this the zero
    // expected later would prove nothing.
    ASSERT_EQ(::GetObjectType(first), DWORD{OBJ_BITMAP});
    const std::vector<std::uint8_t> pixels = BuildImage(20, 24, 5);
    ASSERT_TRUE(ShowPreview(m_dialog.get(), m_static, m_stretcher, 20, 24));
    EXPECT_NE(Shown(), first);
    // GetObjectType gives zero for a handle that no longer names an object, which is how the
    // deletion shows.
    EXPECT_EQ(::GetObjectType(first), 0u) << "the previous preview was not deleted";
    EXPECT_EQ(g_previewShownCount, 2);
    ExpectShrunkGray(Shown(), pixels, 20, 24, 5, 6);
}

TEST_F(PreviewTest, ImagesSmallerThanFourPixelsGetAOnePixelPreview)
{
    struct Case
    {
        int width, height, w, h;
    };
    for (const Case c : {Case{3, 2, 1, 1}, {1, 1, 1, 1}, {3, 9, 1, 2}, {10, 3, 2, 1}})
    {
        const std::vector<std::uint8_t> pixels = BuildImage(c.width, c.height, 6);
        ASSERT_TRUE(ShowPreview(m_dialog.get(), m_static, m_stretcher, c.width, c.height))
            << c.width << "x" << c.height;
        ExpectShrunkGray(Shown(), pixels, c.width, c.height, c.w, c.h);
    }
}

TEST_F(PreviewTest, NoPreviewLeavesTheStaticAsItWas)
{
    BuildImage(16, 16, 7);
    ASSERT_TRUE(ShowPreview(m_dialog.get(), m_static, m_stretcher, 16, 16));
    const HBITMAP shown = Shown();
    const int notified = g_previewShownCount;

    // Sizes that do not fit the image in the buffer, or are not sizes at all.
    struct Case
    {
        int width, height;
    };
    for (const Case c : {Case{0, 16}, {16, -4}, {80, 16}, {16, 80}})
        EXPECT_FALSE(ShowPreview(m_dialog.get(), m_static, m_stretcher, c.width, c.height))
            << c.width << "x" << c.height;
    // A buffer that holds no BMP image.
    g_bmpImage[0] = 0;
    EXPECT_FALSE(ShowPreview(m_dialog.get(), m_static, m_stretcher, 16, 16));

    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(::GetObjectType(shown), DWORD{OBJ_BITMAP});
    EXPECT_EQ(g_previewShownCount, notified);
}

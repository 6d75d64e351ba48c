// The Win32 half of the shrinking: headers, bitmap ↔ buffer copies and StretchBitmap.
#include "imaging/StretchImage.h"

#include "tests/imaging/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// The header is filled with a pattern first, so a field that FillInfoHeader left unset would show
// up as 0xCD bytes instead of passing as a zero.
TEST(StretchImageTest, InfoHeaderDescribesATopDown24BitBuffer)
{
    CStretchImage stretcher;
    BITMAPINFOHEADER header;
    std::memset(&header, 0xCD, sizeof header);
    stretcher.FillInfoHeader(header, 250, 7);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 250);
    // Negative for top-down rows, matching a buffer whose first row is the top one.
    EXPECT_EQ(header.biHeight, -7);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, DWORD{BI_RGB});
    EXPECT_EQ(header.biSizeImage, 0u);
    EXPECT_EQ(header.biXPelsPerMeter, 1);
    EXPECT_EQ(header.biYPelsPerMeter, 1);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(header.biClrImportant, 0u);
}

TEST(StretchImageTest, BitmapSizeComesFromTheBitmap)
{
    CStretchImage stretcher;
    const UniqueBitmap bitmap(stretcher.CreateScreenBitmap(37, 23));
    ASSERT_TRUE(bitmap);
    const SIZE size = stretcher.GetBitmapSize(bitmap.get());
    EXPECT_EQ(size.cx, 37);
    EXPECT_EQ(size.cy, 23);
    // A null bitmap gives a size of zero by zero, not leftover values.
    const SIZE none = stretcher.GetBitmapSize(nullptr);
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}

TEST(StretchImageTest, BufferRoundTripKeepsPixelsAndRowOrder)
{
    CStretchImage stretcher;
    const RgbImage image = RandomRgbImage(5, 3, 1); // stride 16: one padding byte per row
    const UniqueBitmap bitmap = MakeScreenBitmap(image);
    ASSERT_TRUE(bitmap);

    PixelBuffer buffer{};
    ASSERT_TRUE(stretcher.BitmapToBuffer(bitmap.get(), buffer));
    // BitmapToBuffer allocates the pixels and leaves them to the caller; this frees them even when
    // an assertion below ends the test.
    const UniquePixelBits bits(buffer.bits);
    ASSERT_EQ(buffer.width, 5);
    ASSERT_EQ(buffer.height, 3);
    ASSERT_EQ(buffer.stride, 16);
    // Compares the 15 pixel bytes of each row and leaves out the sixteenth, which is padding with
    // no defined value.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, std::memcmp(buffer.bits + y * 16, image.bytes.data() + 15 * y, 15)) << "row " << y;

    // Back into another bitmap, reversed, to see the rows land where they belong.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 15; ++x)
            buffer.bits[y * 16 + x] = static_cast<std::uint8_t>(255 - buffer.bits[y * 16 + x]);
    // Starts from a separate bitmap, and 255 - b never equals b because 255 is odd, so pixels
    // taken over without the reversal cannot pass.
    const UniqueBitmap other(stretcher.CreateScreenBitmap(5, 3));
    ASSERT_TRUE(stretcher.BufferToBitmap(buffer, other.get()));
    RgbImage back = ReadBitmap(other.get());
    ASSERT_EQ(back.bytes.size(), image.bytes.size());
    for (std::size_t i = 0; i < image.bytes.size(); ++i)
        ASSERT_EQ(back.bytes[i], 255 - image.bytes[i]) << "byte " << i;
}

TEST(StretchImageTest, BitmapToBufferRefusesWhatItCannotRead)
{
    CStretchImage stretcher;
    // Starts with plausible sizes but no pixels, so the checks show that a refusal leaves no
    // allocation behind for the caller to free.
    PixelBuffer buffer{1, 1, 4, nullptr};
    EXPECT_FALSE(stretcher.BitmapToBuffer(nullptr, buffer));
    EXPECT_EQ(buffer.bits, nullptr);
    // Wider than a 16-bit stride can hold.
    const UniqueBitmap wide(stretcher.CreateScreenBitmap(21845, 1));
    ASSERT_TRUE(wide);
    // 21845 * 3 = 65535 still fits in 16 bits, but padding to a multiple of four makes it 65536,
    // which would wrap to a stride of 0.
    EXPECT_FALSE(stretcher.BitmapToBuffer(wide.get(), buffer));
    EXPECT_EQ(buffer.bits, nullptr);
}

// The arithmetic is checked natively; here the pixels must make the trip through the
// bitmaps unchanged in order, channels and rows.
TEST(StretchImageTest, StretchBitmapShrinksLikeTheBufferArithmeticAndKeepsTheSource)
{
    CStretchImage stretcher;
    struct Case
    {
        int ws, hs, wd, hd;
    };
    for (const Case c : {Case{400, 400, 100, 100}, {256, 360, 64, 90}, {10, 7, 3, 2}, {5, 3, 5, 3}})
    {
        const RgbImage image = RandomRgbImage(c.ws, c.hs, c.ws + c.hs);
        const UniqueBitmap source = MakeScreenBitmap(image);
        ASSERT_TRUE(source);
        const UniqueBitmap shrunk(stretcher.StretchBitmap(source.get(), std::uint16_t(c.wd), std::uint16_t(c.hd)));
        ASSERT_TRUE(shrunk);
        const RgbImage result = ReadBitmap(shrunk.get());
        EXPECT_EQ(result.width, c.wd);
        EXPECT_EQ(result.height, c.hd);
        EXPECT_TRUE(result.bytes == ResizedCopy(image, c.wd, c.hd).bytes)
            << c.ws << "x" << c.hs << " -> " << c.wd << "x" << c.hd;
        EXPECT_TRUE(ReadBitmap(source.get()).bytes == image.bytes) << "the source changed";
    }
}

TEST(StretchImageTest, StretchBitmapRefusesEmptyOrLargerTargets)
{
    CStretchImage stretcher;
    const UniqueBitmap source = MakeScreenBitmap(RandomRgbImage(8, 6, 3));
    ASSERT_TRUE(source);
    struct Case
    {
        std::uint16_t w, h;
    };
    for (const Case c : {Case{0, 3}, {3, 0}, {9, 6}, {8, 7}})
        EXPECT_EQ(stretcher.StretchBitmap(source.get(), c.w, c.h), nullptr) << c.w << "x" << c.h;
    EXPECT_EQ(stretcher.StretchBitmap(nullptr, 2, 2), nullptr);
}

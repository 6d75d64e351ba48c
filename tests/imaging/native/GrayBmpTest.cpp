// The grayscale BMP image in g_bmpImage, its file variant, and the images refused.
#include "imaging/GrayBmp.h"

#include "imaging/FlipRows.h"
#include "imaging/HexImage.h"
#include "imaging/ProgramBuffers.h"
#include "tests/imaging/native/BmpFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// The same seed gives the same pixels on every run, because the sequence of std::mt19937 is fixed
// by the standard.
std::vector<std::uint8_t> RandomPixels(std::size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> pixels(count);
    for (auto& p : pixels)
        p = static_cast<std::uint8_t>(rng());
    return pixels;
}

// High digit first, so 0xA7 becomes "A7". The digits must be capitals, because HexToBytes ends a
// pair at a lower-case letter.
std::string HexText(const std::vector<std::uint8_t>& pixels)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t p : pixels)
        text += {digits[p >> 4], digits[p & 15]};
    return text;
}

const std::uint8_t* Image()
{
    return g_bmpImage;
}

// Copies the whole buffer rather than just the built image, so a comparison notices a write
// anywhere in it.
std::vector<std::uint8_t> ImageCopy()
{
    return std::vector<std::uint8_t>(g_bmpImage, g_bmpImage + g_bmpImageSize);
}

// Pixels start at 1078: 14 bytes of file header, 40 of info header and 256 palette entries of 4
// bytes. Resolution and colours used are parameters because the buffer image and the file variant
// differ there.
void ExpectHeaders(const std::uint8_t* image, int width, int height, std::uint32_t pelsPerMeter,
                   std::uint32_t colorsUsed)
{
    // Rounds the width up to a multiple of four: 250 gives 253 / 4 * 4 = 252.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) / 4 * 4;
    EXPECT_EQ(image[0], 'B');
    EXPECT_EQ(image[1], 'M');
    EXPECT_EQ(BmpField(image, 2, 4), 1078 + stride * height);
    EXPECT_EQ(BmpField(image, 6, 4), 0u);
    EXPECT_EQ(BmpField(image, 10, 4), 1078u);
    EXPECT_EQ(BmpField(image, 14, 4), 40u);
    EXPECT_EQ(BmpField(image, 18, 4), static_cast<std::uint32_t>(width));
    EXPECT_EQ(BmpField(image, 22, 4), static_cast<std::uint32_t>(height));
    EXPECT_EQ(BmpField(image, 26, 2), 1u);
    EXPECT_EQ(BmpField(image, 28, 2), 8u);
    EXPECT_EQ(BmpField(image, 30, 4), 0u);
    EXPECT_EQ(BmpField(image, 34, 4), stride * height);
    EXPECT_EQ(BmpField(image, 38, 4), pelsPerMeter);
    EXPECT_EQ(BmpField(image, 42, 4), pelsPerMeter);
    EXPECT_EQ(BmpField(image, 46, 4), colorsUsed);
    EXPECT_EQ(BmpField(image, 50, 4), 0u);
    // Blue, green and red all equal the index and the fourth byte is zero, so entry 2 reads
    // 0x00020202.
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(BmpField(image, 54 + 4 * i, 4), i | i << 8 | i << 16) << "palette entry " << i;
}
} // namespace

TEST(GrayBmpTest, SwipeOf256By360FromTextIsStoredBottomRowFirst)
{
    const int width = 256, height = 360;
    const std::vector<std::uint8_t> pixels = RandomPixels(width * height, 1);
    const std::string text = HexText(pixels);
    ASSERT_EQ(text.size(), 184320u);

    std::vector<std::uint8_t> block(width * height);
    HexToBytes(text.data(), text.size(), text.size() / 2, block.data());
    // The text holds the top row first, and BuildGrayBmp keeps the order it is given, so the flip
    // has to come before the build.
    ASSERT_TRUE(FlipRows(block.data(), width, height));
    ASSERT_TRUE(BuildGrayBmp(block.data(), block.size(), width, height));

    // 1078 + 256 x 360 = 93,238.
    EXPECT_EQ(GrayBmpFileSize(), 93238u);
    ExpectHeaders(Image(), width, height, 0, 0);
    // Stored row 0 must be source row 359. A width of 256 needs no padding, so the width serves as
    // the stride here.
    for (int stored = 0; stored < height; ++stored)
        ASSERT_EQ(0, std::memcmp(Image() + 1078 + stored * width, pixels.data() + (height - 1 - stored) * width, width))
            << "stored row " << stored;
}

TEST(GrayBmpTest, RowsArePaddedWithZerosToAMultipleOfFour)
{
    struct Case
    {
        int width, stride;
    };
    for (const Case c : {Case{250, 252}, {1, 4}, {3, 4}, {4, 4}, {5, 8}})
    {
        const int height = 3;
        std::memset(g_bmpImage, 0xEE, g_bmpImageSize);
        const std::vector<std::uint8_t> pixels(c.width * height, 0x7F);
        ASSERT_TRUE(BuildGrayBmp(pixels.data(), pixels.size(), c.width, height));
        EXPECT_EQ(BmpField(Image(), 34, 4), std::uint32_t(c.stride * height)) << c.width;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < c.stride; ++x)
                ASSERT_EQ(Image()[1078 + y * c.stride + x], x < c.width ? 0x7F : 0) << c.width << " wide, row " << y;
    }
}

TEST(GrayBmpTest, RowsAreStoredInTheOrderGiven)
{
    for (int rows : {3, 4})
    {
        std::vector<std::uint8_t> pixels;
        for (int r = 1; r <= rows; ++r)
            pixels.insert(pixels.end(), 4, static_cast<std::uint8_t>(r));
        ASSERT_TRUE(FlipRows(pixels.data(), 4, rows));
        // After the flip, rows 1, 2, 3 arrive as 3, 2, 1 and must be stored that way; a second
        // flip inside the build would put 1 first.
        ASSERT_TRUE(BuildGrayBmp(pixels.data(), pixels.size(), 4, rows));
        for (int stored = 0; stored < rows; ++stored)
            EXPECT_EQ(Image()[1078 + 4 * stored], rows - stored) << rows << " rows, stored row " << stored;
    }
}

TEST(GrayBmpTest, FileDiffersFromTheBufferImageOnlyInResolutionAndColoursUsed)
{
    const int width = 250, height = 7;
    const std::vector<std::uint8_t> pixels = RandomPixels(width * height, 2);
    // MakeGrayBmpFile takes the top row first and reverses the rows itself, so it gets the
    // unflipped pixels.
    const std::vector<std::uint8_t> file = MakeGrayBmpFile(pixels.data(), pixels.size(), width, height);
    ASSERT_EQ(file.size(), 1078u + 252 * height);
    ExpectHeaders(file.data(), width, height, 19686, 256);

    std::vector<std::uint8_t> flipped = pixels; // the buffer image keeps the order given
    ASSERT_TRUE(FlipRows(flipped.data(), width, height));
    ASSERT_TRUE(BuildGrayBmp(flipped.data(), flipped.size(), width, height));
    ASSERT_EQ(GrayBmpFileSize(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i)
    {
        // Bytes 38 to 49 are three 4-byte fields: horizontal resolution, vertical resolution and
        // colours used.
        const bool resolutionOrColours = i >= 38 && i < 50;
        if (!resolutionOrColours)
        {
            ASSERT_EQ(file[i], Image()[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(BmpField(Image(), 38, 4), 0u);
    EXPECT_EQ(BmpField(Image(), 42, 4), 0u);
    EXPECT_EQ(BmpField(Image(), 46, 4), 0u);
}

TEST(GrayBmpTest, ImagesThatCannotBeBuiltLeaveTheBufferUntouched)
{
    const std::vector<std::uint8_t> pixels(400000, 9);
    struct Case
    {
        const char* what;
        std::size_t bytes;
        int width, height;
    };
    const Case cases[] = {
        {"zero width", 100, 0, 10},
        {"zero height", 100, 10, 0},
        {"negative width", 100, -10, 10},
        {"negative height", 100, 10, -10},
        {"pixel block short of width x height", 99, 10, 10},
        {"pixel area one row over the buffer", pixels.size(), 600, 501},      // 600 x 501 > 300,000
        {"padding takes the area over the buffer", pixels.size(), 297, 1001}, // 300 x 1001 > 300,000
        {"size whose product overflows", pixels.size(), 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
    {
        std::memset(g_bmpImage, 0x5A, g_bmpImageSize);
        const std::vector<std::uint8_t> before = ImageCopy();
        EXPECT_FALSE(BuildGrayBmp(pixels.data(), c.bytes, c.width, c.height)) << c.what;
        EXPECT_TRUE(ImageCopy() == before) << c.what;
        EXPECT_TRUE(MakeGrayBmpFile(pixels.data(), c.bytes, c.width, c.height).empty()) << c.what;
    }
    EXPECT_FALSE(BuildGrayBmp(nullptr, 100, 5, 5));
}

TEST(GrayBmpTest, AnImageFillingTheWholePixelAreaIsBuilt)
{
    // 600 is already a multiple of four, so 600 x 500 takes exactly the 300,000 bytes available.
    const std::vector<std::uint8_t> pixels(600 * 500, 3);
    ASSERT_TRUE(BuildGrayBmp(pixels.data(), pixels.size(), 600, 500));
    EXPECT_EQ(GrayBmpFileSize(), g_bmpImageSize);
    // The last byte of the buffer is a pixel, which shows that the final row was copied to its
    // end.
    EXPECT_EQ(g_bmpImage[g_bmpImageSize - 1], 3);
}

// Each program's buffer, judged by its pixel area alone: what the conformance check asks of
// a swipe image for both programs.
TEST(GrayBmpTest, AnImageFitsAPixelAreaByItsPaddedRows)
{
    struct Case
    {
        std::size_t area;
        int width, height;
        bool fits;
    };
    const Case cases[] = {
        {kTestProgramPixelArea, 256, 360, true},
        {kTestProgramPixelArea, 600, 500, true},
        {kTestProgramPixelArea, 601, 500, false}, // rows padded to 604
        {kTestProgramPixelArea, 640, 480, false}, // 307,200 bytes
        {kSamplePixelArea, 640, 480, true},
        {kSamplePixelArea, 1000, 1000, true},
        {kSamplePixelArea, 997, 1000, true},   // rows padded to 1000: exactly the area
        {kSamplePixelArea, 997, 1001, false},  // one padded row over
        {kSamplePixelArea, 1001, 1000, false}, // rows padded to 1004
        {kSamplePixelArea, 0, 10, false},
        {kSamplePixelArea, 10, -1, false},
        {kSamplePixelArea, 0x7FFFFFFF, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrayImageFitsPixelArea(c.width, c.height, c.area), c.fits)
            << c.width << " x " << c.height << " in " << c.area;
}

// Thumbnails of captured images: their size rules, and BMP files that hold the shrunk
// image as imaging makes them.
#include "quorlcheck/report/Thumbnail.h"

#include "imaging/Resize.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace quorlcheck
{
namespace
{

TEST(Thumbnail, SizeKeepsProportionWithin128)
{
    const struct
    {
        int width, height;
        ImageSize expected;
    } cases[] = {
        {256, 360, {91, 128}},  // a press, tall: 256 x 128 / 360 = 91.02
        {400, 100, {128, 32}},  // wide
        {40, 300, {17, 128}},   // tall strip: 17.07
        {300, 218, {128, 93}},  // 93.01
        {300, 219, {128, 93}},  // 93.44
        {300, 220, {128, 94}},  // 93.87, rounded to nearest
        {128, 128, {128, 128}}, // fits: kept
        {1, 1, {1, 1}},         // a single pixel: kept
        {100, 20, {100, 20}},   // smaller than a thumbnail: not enlarged
        {129, 1, {128, 1}},     // 0.99
        {1000, 1, {128, 1}},    // 0.128 would round to 0: at least one
        {1, INT_MAX, {1, 128}}, // no overflow on huge sizes
        {INT_MAX, INT_MAX, {128, 128}},
        {0, 0, {}}, // empty
        {0, 50, {}},
        {-5, 50, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailSize(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The pixels of an 8-bit BMP file as rows top to bottom (its rows are stored bottom first).
std::vector<std::uint8_t> TopDownPixels(const std::vector<std::uint8_t>& bmp, int width, int height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
    const std::size_t offset = Le32(bmp, 10);
    std::vector<std::uint8_t> pixels;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(bmp.at(offset + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)));
    return pixels;
}

CapturedImage MakeImage(int width, int height, std::uint8_t (*pixel)(int x, int y))
{
    CapturedImage image{"test", "", width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.gray.push_back(pixel(x, y));
    return image;
}

TEST(Thumbnail, BmpHasTheThumbnailSizeAndAreaMeans)
{
    // Odd columns white, even ones a gradient down the rows: halving both sides makes each
    // pixel the mean of a 2 x 2 block, rounded half up, with the rows kept in order.
    const CapturedImage image =
        MakeImage(256, 64, [](int x, int y) { return static_cast<std::uint8_t>(x % 2 ? 255 : y); });
    const std::vector<std::uint8_t> bmp = ThumbnailBmp(image);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(Le32(bmp, 18), 128u);
    EXPECT_EQ(Le32(bmp, 22), 32u);
    EXPECT_EQ(bmp[28], 8) << "8 bits per pixel";
    const std::vector<std::uint8_t> pixels = TopDownPixels(bmp, 128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x)
        {
            // Target row y covers source rows 2y and 2y+1: mean of (2y, 2y+1, 255, 255).
            const int expected = static_cast<int>((2 * y + 2 * y + 1 + 510) / 4.0 + 0.5);
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 128 + static_cast<std::size_t>(x)], expected)
                << x << ", " << y;
        }
}

TEST(Thumbnail, SmallImagesAreKeptPixelForPixel)
{
    for (const ImageSize size : {ImageSize{1, 1}, ImageSize{3, 5}, ImageSize{128, 7}})
    {
        const CapturedImage image =
            MakeImage(size.width, size.height, [](int x, int y) { return static_cast<std::uint8_t>(x * 7 + y * 31); });
        const std::vector<std::uint8_t> bmp = ThumbnailBmp(image);
        ASSERT_FALSE(bmp.empty()) << size.width << " x " << size.height;
        EXPECT_EQ(TopDownPixels(bmp, size.width, size.height), image.gray);
    }
}

TEST(Thumbnail, NothingToShowGivesNoFile)
{
    CapturedImage empty{"empty", "", 0, 0, {}};
    CapturedImage shortOfPixels{"short", "", 10, 10, std::vector<std::uint8_t>(99, 128)};
    CapturedImage morePixels{"more", "", 10, 10, std::vector<std::uint8_t>(101, 128)};
    CapturedImage negative{"negative", "", -10, -10, std::vector<std::uint8_t>(100, 128)};
    CapturedImage tooWide{"too wide", "", kMaxPixelBufferWidth + 1, 1,
                          std::vector<std::uint8_t>(kMaxPixelBufferWidth + 1, 128)};
    for (const CapturedImage* image : {&empty, &shortOfPixels, &morePixels, &negative, &tooWide})
        EXPECT_TRUE(ThumbnailBmp(*image).empty()) << image->label;
}

TEST(Thumbnail, WidestAndTallestShrinkableImages)
{
    const CapturedImage wide = MakeImage(kMaxPixelBufferWidth, 2, [](int, int) { return std::uint8_t{200}; });
    const CapturedImage tall = MakeImage(1, 65535, [](int, int) { return std::uint8_t{30}; });
    const std::vector<std::uint8_t> wideBmp = ThumbnailBmp(wide), tallBmp = ThumbnailBmp(tall);
    ASSERT_FALSE(wideBmp.empty());
    ASSERT_FALSE(tallBmp.empty());
    EXPECT_EQ(TopDownPixels(wideBmp, 128, 1), std::vector<std::uint8_t>(128, 200));
    EXPECT_EQ(TopDownPixels(tallBmp, 1, 128), std::vector<std::uint8_t>(128, 30));
}

} // namespace
} // namespace quorlcheck

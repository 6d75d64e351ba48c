// The generated fingerprint images, checked for what a preview needs: a bright background,
// real ridge contrast inside, a different finger per seed, and the pixel cap.
#include "quorlscript/FingerprintImage.h"
#include "quorlscript/SwipeImage.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace
{

// The same size as the reader's default swipe. Range uses the width as its row stride, so it only
// fits images generated with these constants.
constexpr int kWidth = 256;
constexpr int kHeight = 360;

// Darkest and brightest pixel of a square around (x, y).
std::pair<int, int> Range(const std::vector<uint8_t>& image, int x, int y, int half)
{
    int lo = 255, hi = 0;
    for (int r = y - half; r < y + half; ++r)
        for (int c = x - half; c < x + half; ++c)
        {
            lo = std::min<int>(lo, image[r * kWidth + c]);
            hi = std::max<int>(hi, image[r * kWidth + c]);
        }
    return {lo, hi};
}

} // namespace

TEST(FingerprintImage, RidgesOnABrightBackground)
{
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        const auto image = quorlscript::GenerateFingerprint(kWidth, kHeight, seed, 1u << 20);
        ASSERT_EQ(image.size(), static_cast<size_t>(kWidth * kHeight));
        for (auto [x, y] : {std::pair{4, 4}, {kWidth - 5, 4}, {4, kHeight - 5}, {kWidth - 5, kHeight - 5}})
            EXPECT_GT(Range(image, x, y, 3).first, 200) << "seed " << seed << " corner " << x << "," << y;
        // Every patch in the middle of the finger crosses ridges and valleys.
        for (int y = kHeight / 3; y <= 2 * kHeight / 3; y += 30)
            for (int x = kWidth / 3; x <= 2 * kWidth / 3; x += 30)
            {
                auto [lo, hi] = Range(image, x, y, 8);
                EXPECT_LT(lo, 110) << "seed " << seed << " at " << x << "," << y;
                EXPECT_GT(hi, 170) << "seed " << seed << " at " << x << "," << y;
            }
    }
}

TEST(FingerprintImage, SameSeedSameImageOtherSeedOtherImage)
{
    const auto a = quorlscript::GenerateFingerprint(kWidth, kHeight, 7, 1u << 20);
    EXPECT_EQ(a, quorlscript::GenerateFingerprint(kWidth, kHeight, 7, 1u << 20));
    const auto b = quorlscript::GenerateFingerprint(kWidth, kHeight, 8, 1u << 20);
    // Counts only differences above 40 grey levels, so slight noise does not pass for another
    // finger. More than a fifth of the pixels, 18432 of 92160, must differ that much.
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += std::abs(a[i] - b[i]) > 40;
    EXPECT_GT(differing, a.size() / 5);
}

TEST(FingerprintImage, NeverMoreThanTheCapAndNothingForEmptySizes)
{
    // A size above the cap gives exactly the cap, not an empty image; 3 by 3 stays at its 9
    // pixels.
    EXPECT_EQ(quorlscript::GenerateFingerprint(32767, 32767, 1, 5000).size(), 5000u);
    EXPECT_EQ(quorlscript::GenerateFingerprint(100000, 3, 1, 5000).size(), 5000u);
    EXPECT_EQ(quorlscript::GenerateFingerprint(3, 3, 1, 5000).size(), 9u);
    // Two negative sizes multiply to a positive number, so testing the product alone would let the
    // last pair through.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 10}, {10, -1}, {INT32_MIN, INT32_MIN}})
        EXPECT_TRUE(quorlscript::GenerateFingerprint(w, h, 1, 5000).empty()) << w << "x" << h;
}

TEST(FingerprintImage, SwipeTextIsTheCapitalHexOfThePixels)
{
    quorlscript::Swipe swipe;
    swipe.width = 5;
    swipe.height = 3;
    swipe.image.seed = 42;
    const auto pixels = quorlscript::GenerateFingerprint(5, 3, 42, 100);
    const auto text = quorlscript::SwipeImageText(swipe);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const char16_t digits[] = u"0123456789ABCDEF";
        EXPECT_EQ((*text)[2 * i], digits[pixels[i] >> 4]);
        EXPECT_EQ((*text)[2 * i + 1], digits[pixels[i] & 15]);
    }
}

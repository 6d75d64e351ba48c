// Area-averaging shrink: exact means where the arithmetic is exact, an independent
// rational reference elsewhere, and the sizes it refuses.
#include "imaging/Resize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// A filled buffer that frees itself.
struct OwnedBuffer
{
    PixelBuffer buffer{};
    OwnedBuffer() = default;
    OwnedBuffer(std::uint16_t width, std::uint16_t height) { EXPECT_TRUE(AllocPixelBuffer(width, height, buffer)); }
    OwnedBuffer(const OwnedBuffer&) = delete;
    ~OwnedBuffer() { std::free(buffer.bits); }
    std::uint8_t& At(int x, int y, int ch) { return buffer.bits[y * buffer.stride + 3 * x + ch]; }
};

void FillRandom(OwnedBuffer& b, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < b.buffer.height; ++y)
        for (int x = 0; x < 3 * b.buffer.width; ++x)
            b.buffer.bits[y * b.buffer.stride + x] = static_cast<std::uint8_t>(rng());
}

// Length, in units of 1/src of a target pixel, of the overlap of source pixel i with target pixel t.
std::int64_t Overlap(std::int64_t i, std::int64_t t, std::int64_t src, std::int64_t dst)
{
    const std::int64_t lo = std::max(i * dst, t * src), hi = std::min((i + 1) * dst, (t + 1) * src);
    return hi > lo ? hi - lo : 0;
}

// The exact area-weighted mean of target pixel (tx, ty), channel ch, as numerator / denominator.
double ExactMean(OwnedBuffer& src, int wd, int hd, int tx, int ty, int ch)
{
    const std::int64_t ws = src.buffer.width, hs = src.buffer.height;
    std::int64_t sum = 0;
    for (std::int64_t y = ty * hs / hd; y < std::min<std::int64_t>(hs, ((ty + 1) * hs + hd - 1) / hd); ++y)
        for (std::int64_t x = tx * ws / wd; x < std::min<std::int64_t>(ws, ((tx + 1) * ws + wd - 1) / wd); ++x)
            sum += src.At(int(x), int(y), ch) * Overlap(x, tx, ws, wd) * Overlap(y, ty, hs, hd);
    return static_cast<double>(sum) / static_cast<double>(ws * hs);
}

// Every target value must be the exact mean rounded half up, give or take the float
// error, which may tip a value lying within a hair of .5 either way.
void ExpectNearExactMeans(OwnedBuffer& src, std::uint16_t wd, std::uint16_t hd)
{
    OwnedBuffer dst;
    ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, wd, hd));
    ASSERT_EQ(dst.buffer.width, wd);
    ASSERT_EQ(dst.buffer.height, hd);
    int mismatches = 0;
    for (int ty = 0; ty < hd; ++ty)
        for (int tx = 0; tx < wd; ++tx)
            for (int ch = 0; ch < 3; ++ch)
            {
                const double mean = ExactMean(src, wd, hd, tx, ty, ch);
                const double tolerance = 1e-3;
                const int low = int(std::floor(mean + 0.5 - tolerance)), high = int(std::floor(mean + 0.5 + tolerance));
                const int got = dst.At(tx, ty, ch);
                if ((got < low || got > high) && ++mismatches <= 5)
                    ADD_FAILURE() << src.buffer.width << "x" << src.buffer.height << " -> " << wd << "x" << hd
                                  << " at (" << tx << "," << ty << ") channel " << ch << ": got " << got
                                  << ", exact mean " << mean;
            }
}
// The shrinking step by step as plainly as it can be written: 16-bit phases, every
// product added straight into the accumulator array. The optimised code must give the
// same bytes, float rounding and all.
std::vector<std::uint8_t> StepByStepShrink(const PixelBuffer& src, std::uint16_t wd, std::uint16_t hd)
{
    const std::uint16_t ws = src.width, hs = src.height;
    const std::size_t l = 3u * wd;
    std::vector<float> acc(l * hd, 0.0f);
    std::uint16_t v = 0;
    std::size_t c = 0;
    for (int y = 0; y < hs; ++y)
    {
        const std::uint8_t* p = src.bits + y * src.stride;
        v = std::uint16_t(v + hd);
        const bool across = v > hs;
        const float fy = across ? float(v - hs) / float(hd) : 0.0f;
        const float wy0 = 1.0f - fy, wy1 = fy;
        std::uint16_t u = 0;
        std::size_t k = c;
        for (int x = 0; x < ws; ++x, p += 3)
        {
            u = std::uint16_t(u + wd);
            if (u > ws)
            {
                const float fx = float(u - ws) / float(wd), wx0 = 1.0f - fx, wx1 = fx;
                for (int ch = 0; ch < 3; ++ch)
                {
                    if (across)
                    {
                        acc[k + ch] += float(p[ch]) * (wy0 * wx0);
                        acc[k + 3 + ch] += float(p[ch]) * (wy0 * wx1);
                        acc[k + l + ch] += float(p[ch]) * (wy1 * wx0);
                        acc[k + l + 3 + ch] += float(p[ch]) * (wy1 * wx1);
                    }
                    else
                    {
                        acc[k + ch] += float(p[ch]) * (1.0f - fx);
                        acc[k + 3 + ch] += float(p[ch]) * fx;
                    }
                }
                k += 3;
            }
            else
            {
                for (int ch = 0; ch < 3; ++ch)
                {
                    if (across)
                    {
                        acc[k + ch] += float(p[ch]) * wy0;
                        acc[k + l + ch] += float(p[ch]) * wy1;
                    }
                    else
                    {
                        acc[k + ch] += float(p[ch]);
                    }
                }
            }
            if (u >= ws)
            {
                u = std::uint16_t(u - ws);
                if (u == 0)
                    k += 3;
            }
        }
        if (across || v == hs)
            c += l;
        if (v >= hs)
            v = std::uint16_t(v - hs);
    }
    const float scale = float(double(wd) * hd / (double(ws) * hs));
    std::vector<std::uint8_t> out(l * hd);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::uint8_t(std::min(255.0, double(acc[i] * scale) + 0.5));
    return out;
}
} // namespace

TEST(PixelStrideTest, RoundsThreeBytesPerPixelUpToFour)
{
    struct Case
    {
        std::uint16_t width;
        std::uint16_t stride;
    };
    for (const Case c : {Case{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {8, 24}, {21844, 65532}})
    {
        PixelBuffer b{};
        ASSERT_TRUE(AllocPixelBuffer(c.width, 2, b)) << c.width;
        EXPECT_EQ(b.stride, c.stride) << c.width;
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, 2);
        b.bits[std::size_t{c.stride} * 2 - 1] = 1; // the whole area is there
        std::free(b.bits);
    }
}

TEST(PixelStrideTest, RefusesSizesItCannotDescribe)
{
    for (const auto& [w, h] : {std::pair<std::uint16_t, std::uint16_t>{0, 5}, {5, 0}, {21845, 1}, {65535, 1}})
    {
        PixelBuffer b{};
        EXPECT_FALSE(AllocPixelBuffer(w, h, b)) << w << "x" << h;
        EXPECT_EQ(b.bits, nullptr);
    }
}

TEST(ResizeTest, FourByFourBlocksBecomeTheirMeanRoundedHalfUp)
{
    OwnedBuffer src(400, 400), dst;
    FillRandom(src, 7);
    ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, 100, 100));
    for (int ty = 0; ty < 100; ++ty)
        for (int tx = 0; tx < 100; ++tx)
            for (int ch = 0; ch < 3; ++ch)
            {
                int sum = 0;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x)
                        sum += src.At(4 * tx + x, 4 * ty + y, ch);
                ASSERT_EQ(dst.At(tx, ty, ch), (sum + 8) / 16) << tx << "," << ty << "," << ch;
            }
}

TEST(ResizeTest, TenPixelsToThreeSplitTheBoundaryPixelsInThirds)
{
    OwnedBuffer src(10, 1), dst;
    FillRandom(src, 3);
    ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, 3, 1));
    for (int ch = 0; ch < 3; ++ch)
    {
        const auto p = [&](int x) { return src.At(x, 0, ch); };
        // Sums in thirds of a value: pixel 3 gives 1/3 to target 0 and 2/3 to target 1,
        // pixel 6 gives 2/3 to target 1 and 1/3 to target 2; the mean is sum × 0.3.
        const int thirds[3] = {3 * (p(0) + p(1) + p(2)) + p(3), 2 * p(3) + 3 * (p(4) + p(5)) + 2 * p(6),
                               p(6) + 3 * (p(7) + p(8) + p(9))};
        for (int t = 0; t < 3; ++t)
        {
            // value = thirds / 3 × 0.3 = thirds / 10; exactly .5 may tip either way in floats.
            const int expected = (thirds[t] + 5) / 10;
            if (thirds[t] % 10 == 5)
                EXPECT_TRUE(dst.At(t, 0, ch) == expected || dst.At(t, 0, ch) == expected - 1);
            else
                EXPECT_EQ(dst.At(t, 0, ch), expected) << "target " << t << " channel " << ch;
        }
    }
}

TEST(ResizeTest, UniformSourceStaysUniformAtAnyRatio)
{
    struct Case
    {
        std::uint16_t ws, hs, wd, hd;
    };
    for (const Case c :
         {Case{10, 10, 3, 7}, {256, 360, 64, 90}, {7, 13, 7, 1}, {1, 1, 1, 1}, {333, 17, 100, 16}, {97, 89, 96, 2}})
    {
        OwnedBuffer src(c.ws, c.hs), dst;
        std::fill(src.buffer.bits, src.buffer.bits + std::size_t{src.buffer.stride} * c.hs, 200);
        ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, c.wd, c.hd));
        for (int y = 0; y < c.hd; ++y)
            for (int x = 0; x < 3 * c.wd; ++x)
                ASSERT_EQ(dst.buffer.bits[y * dst.buffer.stride + x], 200)
                    << c.ws << "x" << c.hs << " -> " << c.wd << "x" << c.hd << " at byte " << x << " of row " << y;
    }
}

// Whole-block shrinks with more target values than possible sums look the sums up in a
// table; white and black blocks reach its two ends.
TEST(ResizeTest, WhiteAndBlackBlocksReachBothEndsOfTheSumTable)
{
    struct Case
    {
        std::uint16_t ws, hs, wd, hd;
    };
    // The quarter-size preview; blocks of 2 × 2; blocks of 16 × 17, whose sums need 32 bits.
    for (const Case c : {Case{256, 360, 64, 90}, {60, 40, 30, 20}, {2448, 2601, 153, 153}})
        for (const std::uint8_t value : {std::uint8_t{255}, std::uint8_t{0}})
        {
            OwnedBuffer src(c.ws, c.hs), dst;
            std::fill(src.buffer.bits, src.buffer.bits + std::size_t{src.buffer.stride} * c.hs, value);
            ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, c.wd, c.hd));
            for (int y = 0; y < c.hd; ++y)
                for (int x = 0; x < 3 * c.wd; ++x)
                    ASSERT_EQ(dst.buffer.bits[y * dst.buffer.stride + x], value)
                        << c.ws << "x" << c.hs << " -> " << c.wd << "x" << c.hd << " at byte " << x << " of row " << y;
        }
}

TEST(ResizeTest, SameSizeCopiesThePixels)
{
    for (const auto& [w, h] : {std::pair<std::uint16_t, std::uint16_t>{5, 3}, {4, 4}, {1, 9}, {31, 2}})
    {
        OwnedBuffer src(w, h), dst;
        FillRandom(src, w * 100 + h);
        ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, w, h));
        ASSERT_EQ(dst.buffer.stride, src.buffer.stride);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(dst.At(x, y, ch), src.At(x, y, ch)) << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(ResizeTest, MatchesTheExactAreaMeanAtUnevenRatios)
{
    struct Case
    {
        std::uint16_t ws, hs, wd, hd;
    };
    for (const Case c : {Case{10, 1, 3, 1},
                         {256, 360, 64, 90},
                         {17, 23, 5, 7},
                         {23, 17, 22, 16},
                         {9, 9, 8, 1},
                         {5, 40, 5, 39},
                         {50, 3, 1, 2},
                         {101, 103, 37, 41}})
    {
        SCOPED_TRACE(::testing::Message() << c.ws << "x" << c.hs << " -> " << c.wd << "x" << c.hd);
        OwnedBuffer src(c.ws, c.hs);
        FillRandom(src, c.ws ^ c.hs);
        ExpectNearExactMeans(src, c.wd, c.hd);
    }
}

TEST(ResizeTest, GivesTheBytesOfTheStepByStepArithmetic)
{
    struct Case
    {
        std::uint16_t ws, hs, wd, hd;
    };
    // Whole-number ratios (the usual quarter-size preview) and then sizes at random.
    std::vector<Case> cases = {{256, 360, 64, 90}, {400, 400, 100, 100}, {1000, 1000, 250, 250},
                               {12, 12, 3, 4},     {7, 5, 7, 5},         {9, 8, 3, 1},
                               {250, 360, 62, 90}, {6, 600, 2, 2},       {3, 1000, 1, 1}};
    std::mt19937 rng(12);
    while (cases.size() < 300)
    {
        const auto ws = std::uint16_t(1 + rng() % 120), hs = std::uint16_t(1 + rng() % 120);
        cases.push_back({ws, hs, std::uint16_t(1 + rng() % ws), std::uint16_t(1 + rng() % hs)});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.ws << "x" << c.hs << " -> " << c.wd << "x" << c.hd);
        OwnedBuffer src(c.ws, c.hs), dst;
        FillRandom(src, rng());
        ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, c.wd, c.hd));
        const std::vector<std::uint8_t> expected = StepByStepShrink(src.buffer, c.wd, c.hd);
        for (int y = 0; y < c.hd; ++y)
            ASSERT_EQ(0, std::memcmp(dst.buffer.bits + y * dst.buffer.stride, expected.data() + y * 3 * c.wd, 3 * c.wd))
                << "row " << y;
    }
}

// Sums past 2^24 are no longer exact in a float; such shrinks keep the float arithmetic.
TEST(ResizeTest, HugeBlocksKeepTheFloatArithmetic)
{
    OwnedBuffer src(kMaxPixelBufferWidth, 8), dst;
    std::fill(src.buffer.bits, src.buffer.bits + std::size_t{src.buffer.stride} * 8, 201);
    ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, 1, 1));
    const std::vector<std::uint8_t> expected = StepByStepShrink(src.buffer, 1, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(dst.buffer.bits, dst.buffer.bits + 3), expected);
}

// Phases that would pass 65535 if kept in 16 bits: a 16-bit phase wraps and mixes up rows.
TEST(ResizeTest, TallSourcesAboveSixteenBitPhasesStillAverageCorrectly)
{
    OwnedBuffer src(1, 60000);
    FillRandom(src, 11);
    ExpectNearExactMeans(src, 1, 40000);
}

// Float sums over a very large area drift; a white mean a little over 255 must not wrap to black.
TEST(ResizeTest, WhiteOverAVeryWideAreaStaysWhite)
{
    OwnedBuffer src(kMaxPixelBufferWidth, 10), dst;
    std::fill(src.buffer.bits, src.buffer.bits + std::size_t{src.buffer.stride} * 10, 255);
    ASSERT_TRUE(ResizePixelBuffer(src.buffer, dst.buffer, 1, 1));
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_EQ(dst.At(0, 0, ch), 255) << "channel " << ch;
}

TEST(ResizeTest, RefusesTargetsItCannotAccumulate)
{
    OwnedBuffer src(20, 10);
    FillRandom(src, 1);
    struct Case
    {
        std::uint16_t wd, hd;
    };
    for (const Case c : {Case{0, 5}, {5, 0}, {0, 0}, {21, 10}, {20, 11}, {65535, 65535}})
    {
        PixelBuffer dst{1, 1, 4, reinterpret_cast<std::uint8_t*>(&src)}; // must be reset, not freed
        EXPECT_FALSE(ResizePixelBuffer(src.buffer, dst, c.wd, c.hd)) << c.wd << "x" << c.hd;
        EXPECT_EQ(dst.bits, nullptr);
    }
}

TEST(ResizeTest, RefusesSourcesThatDoNotHoldTheirRows)
{
    OwnedBuffer src(20, 10);
    PixelBuffer dst{};
    PixelBuffer noBits = src.buffer;
    noBits.bits = nullptr;
    EXPECT_FALSE(ResizePixelBuffer(noBits, dst, 5, 5));
    PixelBuffer shortRows = src.buffer;
    shortRows.stride = 3 * 20 - 1;
    EXPECT_FALSE(ResizePixelBuffer(shortRows, dst, 5, 5));
    EXPECT_EQ(dst.bits, nullptr);
}

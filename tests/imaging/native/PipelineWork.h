#pragma once
// One fingerprint swipe through the portable pipeline, shared by the benchmarks and
// the fuzzer: decode the text, flip the rows, build the BMP image in g_bmpImage, then
// expand it to 24 bits (what the system does when it reads the bitmap back) and shrink
// it to a quarter.
#include "imaging/FlipRows.h"
#include "imaging/GrayBmp.h"
#include "imaging/HexImage.h"
#include "imaging/Resize.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Image text of a width × height swipe of random gray values.
inline std::string MakeSwipeText(int width, int height, unsigned seed)
{
    static const char digits[] = "0123456789ABCDEF";
    std::mt19937 rng(seed);
    std::string text(2 * std::size_t(width) * std::size_t(height), '0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = digits[rng() & 15];
    return text;
}

#if defined(__SSE2__)
// The 16-bit lanes a, b, c, d of the low half, then e, f, g, h of the high half of `v`.
template <int a, int b, int c, int d, int e, int f, int g, int h> inline __m128i PickWords(__m128i v)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(d, c, b, a)),
                               _MM_SHUFFLE(h - 4, g - 4, f - 4, e - 4));
}

// Low bytes from `low`, high bytes from `high`.
inline __m128i MergeBytes(__m128i low, __m128i high)
{
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    return _mm_or_si128(_mm_and_si128(low, lowBytes), _mm_andnot_si128(lowBytes, high));
}

// Sixteen gray pixels to 48 bytes of blue, green, red. Output word k takes its low byte
// from pixel 2k / 3 and its high byte from pixel (2k + 1) / 3, both picked from words
// that hold a pixel twice.
inline void ExpandSixteenGrayPixels(const std::uint8_t* from, std::uint8_t* to)
{
    const __m128i gray = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i twice0to7 = _mm_unpacklo_epi8(gray, gray), twice8to15 = _mm_unpackhi_epi8(gray, gray);
    // Words of pixels 0-3 | 2-5, 4-11, and 10-13 | 12-15.
    const __m128i first = _mm_shuffle_epi32(twice0to7, _MM_SHUFFLE(2, 1, 1, 0));
    const __m128i middle =
        _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(twice0to7), _mm_castsi128_pd(twice8to15), 1));
    const __m128i last = _mm_shuffle_epi32(twice8to15, _MM_SHUFFLE(3, 2, 2, 1));
    const __m128i out0 = MergeBytes(PickWords<0, 0, 1, 2, 4, 5, 6, 6>(first), PickWords<0, 1, 1, 2, 5, 5, 6, 7>(first));
    const __m128i out1 =
        MergeBytes(PickWords<1, 2, 2, 3, 4, 4, 5, 6>(middle), PickWords<1, 2, 3, 3, 4, 5, 5, 6>(middle));
    const __m128i out2 = MergeBytes(PickWords<0, 1, 2, 2, 5, 6, 6, 7>(last), PickWords<1, 1, 2, 3, 5, 6, 7, 7>(last));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), out0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), out1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32), out2);
}
#endif

// One row of gray pixels to blue, green, red bytes.
inline void ExpandGrayRow(const std::uint8_t* from, std::uint8_t* to, int width)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16, to += 48)
        ExpandSixteenGrayPixels(from + x, to);
#endif
    for (; x < width; ++x, to += 3)
        to[0] = to[1] = to[2] = from[x];
}

// A 24-bit top-down buffer of the 8-bit bottom-up image in g_bmpImage; bits null when it
// holds no image that a buffer can take.
inline PixelBuffer ExpandBmpImage(int width, int height)
{
    PixelBuffer buffer{};
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF ||
        !AllocPixelBuffer(std::uint16_t(width), std::uint16_t(height), buffer))
        return buffer;
    const std::size_t stride = GrayBmpStride(width);
    for (int y = 0; y < height; ++y)
        ExpandGrayRow(g_bmpImage + kBmpHeadersSize + (height - 1 - y) * stride,
                      buffer.bits + std::size_t(y) * buffer.stride, width);
    return buffer;
}

// The preview size of an image: a quarter, at least one pixel.
inline std::uint16_t PreviewSize(int size)
{
    return static_cast<std::uint16_t>(std::clamp(size / 4, 1, 0xFFFF));
}

// Decode, flip and build; false when the image cannot be built. `block` is the
// caller's zeroed pixel buffer of `length` bytes.
inline bool DecodeFlipBuild(const std::string& text, std::int32_t length, int width, int height,
                            std::vector<std::uint8_t>& block)
{
    HexToBytes(text.data(), text.size(), std::size_t(length) / 2, block.data());
    if (!GrayImageIsBuildable(block.size(), width, height))
        return false;
    FlipRows(block.data(), std::size_t(width), std::size_t(height));
    return BuildGrayBmp(block.data(), block.size(), width, height);
}

// The whole swipe; returns a byte of the preview so that nothing is optimised away.
inline std::uint8_t RunSwipe(const std::string& text, int width, int height, std::vector<std::uint8_t>& block)
{
    std::fill(block.begin(), block.end(), 0);
    if (!DecodeFlipBuild(text, std::int32_t(text.size()), width, height, block))
        return 0;
    PixelBuffer full = ExpandBmpImage(width, height);
    const UniquePixelBits fullBits(full.bits);
    PixelBuffer small{};
    if (!full.bits || !ResizePixelBuffer(full, small, PreviewSize(width), PreviewSize(height)))
        return 0;
    const UniquePixelBits smallBits(small.bits);
    return small.bits[0];
}

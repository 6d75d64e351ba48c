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
    {
        const unsigned char* from = g_bmpImage + kBmpHeadersSize + (height - 1 - y) * stride;
        std::uint8_t* to = buffer.bits + std::size_t(y) * buffer.stride;
        // One 4-byte store per pixel; its fourth byte is overwritten by the next pixel.
        for (int x = 0; x + 1 < width; ++x, to += 3)
        {
            const std::uint32_t gray = from[x] * 0x010101u;
            std::memcpy(to, &gray, 4);
        }
        to[0] = to[1] = to[2] = from[width - 1];
    }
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

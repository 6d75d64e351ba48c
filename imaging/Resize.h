#pragma once
// Allocation and area-averaging shrinking of 24-bit pixel buffers, without Windows.
#include "imaging/PixelBuffer.h"
#include <cstdint>

// The widest buffer whose stride (3 × width rounded up to 4) still fits in 16 bits.
constexpr std::uint16_t kMaxPixelBufferWidth = 21844;

// Bytes per row of a 24-bit buffer: 3 × width rounded up to a multiple of 4.
constexpr std::uint16_t PixelStride(std::uint16_t width) noexcept
{
    return static_cast<std::uint16_t>((3u * width + 3u) & 0xFFFCu);
}

// Sets width, height and stride and allocates `bits` (not cleared). False, with `bits`
// null, for an empty size, a width wider than kMaxPixelBufferWidth, or no memory.
bool AllocPixelBuffer(std::uint16_t width, std::uint16_t height, PixelBuffer& buffer) noexcept;

// Shrinks `src` into a new buffer `dst` of width × height by area averaging: every target
// pixel is the area-weighted mean of the source pixels it covers, computed with 32-bit
// float weights and accumulators. False, with `dst.bits` null, when the target is empty
// or larger than the source in either direction, or when memory runs out.
bool ResizePixelBuffer(const PixelBuffer& src, PixelBuffer& dst, std::uint16_t width, std::uint16_t height) noexcept;

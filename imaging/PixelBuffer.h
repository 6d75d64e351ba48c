#pragma once
// A 24-bit top-down copy of a bitmap: rows of blue, green, red bytes padded to a
// multiple of four. The record does not own `bits`; whoever receives a filled buffer
// releases it with std::free (UniquePixelBits does that for a scope).
#include <cstdint>
#include <cstdlib>
#include <memory>

struct PixelBuffer
{
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t stride;
    std::uint8_t* bits;
};

struct PixelBitsFree
{
    void operator()(std::uint8_t* bits) const noexcept { std::free(bits); }
};
using UniquePixelBits = std::unique_ptr<std::uint8_t, PixelBitsFree>;

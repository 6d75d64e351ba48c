#pragma once
// Bitmaps made and read back with the system's own calls, independently of the code
// under test: 24-bit pixels, rows top to bottom without padding.
#include "classlib/Handle.h"

#include <cstdint>
#include <vector>

struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes; // blue, green, red per pixel

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), bytes(std::size_t(3) * w * h) {}
    std::uint8_t& At(int x, int y, int ch) { return bytes[(std::size_t(y) * width + x) * 3 + ch]; }
};

RgbImage RandomRgbImage(int width, int height, unsigned seed);
// A screen-compatible bitmap holding the image.
UniqueBitmap MakeScreenBitmap(const RgbImage& image);
// The bitmap's pixels; an empty image when they cannot be read.
RgbImage ReadBitmap(HBITMAP bitmap);
// The image shrunk by the portable area averaging; empty when it refuses.
RgbImage ResizedCopy(const RgbImage& image, int width, int height);

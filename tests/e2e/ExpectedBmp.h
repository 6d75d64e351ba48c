#pragma once
// The 8-bit grayscale BMP file the sample should write for an image text, built here
// independently: pairs of hex digits (capitals; any other character ends its pair with the
// value reached), rows stored bottom-up, each padded with zeros to a multiple of 4.
#include <string>
#include <string_view>

namespace e2e {

std::string ExpectedGrayBmp(std::string_view hexText, int width, int height);
// An image text of width × height pixels, every pixel the same byte.
std::string FillText(int width, int height, unsigned char value);

} // namespace e2e

#pragma once
// The 8-bit grayscale BMP file a reader program should write for an image text, built here
// independently: pairs of hex digits (capitals; any other character ends its pair with the
// value reached), rows stored bottom-up, each padded with zeros to a multiple of 4. And image
// texts to send.
#include <string>
#include <string_view>

namespace harness
{

// The sample writes the plain image; TestVemraQuorl's file also names 19686 pixels a metre
// and 256 colours used.
enum class BmpVariant
{
    Plain,
    File,
};

std::string ExpectedGrayBmp(std::string_view hexText, int width, int height, BmpVariant variant = BmpVariant::Plain);
// An image text of width × height pixels, every pixel the same byte.
std::string FillText(int width, int height, unsigned char value);
// A width × height image text of a pattern that differs per row and column.
std::string PatternText(int width, int height, int seed);

} // namespace harness

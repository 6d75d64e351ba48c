#include "tests/harness/ExpectedBmp.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace harness
{

namespace
{

// Writes the lowest byte first: 1078, which is 0x436, in 4 bytes becomes 36 04 00 00.
void Put(std::string& out, size_t offset, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ExpectedGrayBmp(std::string_view hexText, int width, int height, BmpVariant variant)
{
    // The decoded pixels sit in a zeroed buffer as long as the text.
    std::vector<unsigned char> pixels(
        std::max(hexText.size(), static_cast<size_t>(width) * static_cast<size_t>(height)), 0);
    for (size_t i = 0; i < hexText.size() / 2; ++i)
    {
        int value = 0;
        for (size_t k = 0; k < 2; ++k)
        {
            const int digit = DigitValue(hexText[2 * i + k]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        pixels[i] = static_cast<unsigned char>(value);
    }

    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    const size_t area = stride * static_cast<size_t>(height);
    std::string bmp(1078 + area, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put(bmp, 2, static_cast<uint32_t>(bmp.size()), 4);
    Put(bmp, 10, 1078, 4);
    Put(bmp, 14, 40, 4);
    Put(bmp, 18, static_cast<uint32_t>(width), 4);
    Put(bmp, 22, static_cast<uint32_t>(height), 4);
    Put(bmp, 26, 1, 2);
    Put(bmp, 28, 8, 2);
    Put(bmp, 34, static_cast<uint32_t>(area), 4);
    if (variant == BmpVariant::File)
    {
        Put(bmp, 38, 19686, 4);
        Put(bmp, 42, 19686, 4);
        Put(bmp, 46, 256, 4);
    }
    for (uint32_t i = 0; i < 256; ++i)
        Put(bmp, 54 + 4 * i, i | i << 8 | i << 16, 4);
    for (int row = 0; row < height; ++row)
    {
        const size_t from = static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            bmp[1078 + static_cast<size_t>(row) * stride + static_cast<size_t>(x)] =
                static_cast<char>(pixels[from + static_cast<size_t>(x)]);
    }
    return bmp;
}

std::string FillText(int width, int height, unsigned char value)
{
    const char digits[] = "0123456789ABCDEF";
    const std::string pixel{digits[value >> 4], digits[value & 15]};
    std::string text;
    for (int i = 0; i < width * height; ++i)
        text += pixel;
    return text;
}

std::string PatternText(int width, int height, int seed)
{
    const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The mask keeps the value to two digits: x 1, y 2, seed 3 gives 126, written "7E".
            const int value = (x * 7 + y * 13 + seed * 31) & 0xFF;
            text += digits[value >> 4];
            text += digits[value & 15];
        }
    return text;
}

} // namespace harness

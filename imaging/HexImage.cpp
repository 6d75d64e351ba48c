#include "imaging/HexImage.h"

namespace
{
// Value of a digit 0-9 or A-F, or -1 for any other character.
int HexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

void HexToBytes(const char* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept
{
    if (!text || !out)
        return;
    const std::size_t pairs = count < textLength / 2 ? count : textLength / 2;
    for (std::size_t i = 0; i < pairs; ++i)
    {
        unsigned value = 0;
        for (std::size_t j = 2 * i; j < 2 * i + 2; ++j)
        {
            const int digit = HexDigit(text[j]);
            if (digit < 0)
                break;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        out[i] = static_cast<std::uint8_t>(value);
    }
}

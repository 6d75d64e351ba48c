#include "imaging/HexImage.h"

namespace
{
constexpr std::uint8_t kNotADigit = 0xFF;

// Value of a digit 0-9 or A-F, kNotADigit for any other character. Written without
// branches so that the compiler can decode many pairs at once.
inline std::uint8_t DigitValue(unsigned char c) noexcept
{
    const auto digit = static_cast<std::uint8_t>(c - '0');
    const auto letter = static_cast<std::uint8_t>(c - 'A');
    return digit < 10 ? digit : letter < 6 ? static_cast<std::uint8_t>(letter + 10) : kNotADigit;
}
} // namespace

void HexToBytes(const char* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept
{
    if (!text || !out)
        return;
    const auto* __restrict chars = reinterpret_cast<const unsigned char*>(text);
    std::uint8_t* __restrict bytes = out;
    const std::size_t pairs = count < textLength / 2 ? count : textLength / 2;
    for (std::size_t i = 0; i < pairs; ++i)
    {
        const std::uint8_t high = DigitValue(chars[2 * i]);
        const std::uint8_t low = DigitValue(chars[2 * i + 1]);
        // A character that is not a digit ends the pair with the value reached so far.
        bytes[i] = high == kNotADigit ? 0 : low == kNotADigit ? high : static_cast<std::uint8_t>(high << 4 | low);
    }
}

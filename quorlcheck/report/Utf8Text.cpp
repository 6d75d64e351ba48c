#include "quorlcheck/report/Utf8Text.h"

namespace quorlcheck
{

std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t& codePoint) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    // The lead byte gives the length and the range its first continuation byte must lie
    // in; the narrowed ranges are what rule out overlong forms, surrogates and values
    // beyond U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    codePoint = kReplacementCharacter;
    if (length == 0)
        return 1;
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
    {
        const unsigned next = at + k < text.size() ? byte(at + k) : 0;
        if (next < (k == 1 ? low : 0x80u) || next > (k == 1 ? high : 0xBFu))
            return k;
        value = value << 6 | (next & 0x3F);
    }
    codePoint = value;
    return length;
}

bool IsShownCharacter(char32_t c) noexcept
{
    if (c == U'\t' || c == U'\n' || c == U'\r')
        return true;
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool noncharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    return !control && !noncharacter;
}

std::string CleanText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    ForEachShownCharacter(text, [&](char32_t, std::string_view bytes) { out.append(bytes); });
    return out;
}

} // namespace quorlcheck

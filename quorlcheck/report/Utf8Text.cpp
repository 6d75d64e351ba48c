#include "quorlcheck/report/Utf8Text.h"

namespace quorlcheck
{

bool IsShownCharacter(char32_t c) noexcept
{
    if (c == U'\t' || c == U'\n' || c == U'\r')
        return true;
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    // The mask catches the last two code points of each plane, such as U+1FFFF.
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

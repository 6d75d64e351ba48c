#pragma once
// Reading the report's texts as UTF-8 whatever bytes they hold: the component's texts reach
// the report unchecked, and every writer must show them without breaking its own format.
// The decoding is quorlscript/Utf.h's replacing policy; scenario texts and the handover
// between workers, which must keep every unit, are decoded leniently by the same module.
#include <cstddef>
#include <string>
#include <string_view>

#include "quorlscript/Utf.h"

namespace quorlcheck
{

using quorlscript::kReplacementCharacter;
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The character at text[at] under the replacing policy (quorlscript::NextCharacterReplacing).
inline std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t& codePoint) noexcept
{
    return quorlscript::NextCharacterReplacing(text, at, codePoint);
}

// Whether a character may stand in a report as it is: not a control character (tab, line
// feed and carriage return excepted) and not a noncharacter. XML 1.0 forbids most of the
// others and HTML reads them as errors; on a console they would steer the terminal.
bool IsShownCharacter(char32_t codePoint) noexcept;

// Calls put(codePoint, bytes) for each character of the text in order; an ill-formed
// sequence and a character that is not shown come as U+FFFD with its UTF-8 bytes.
template <class Put> void ForEachShownCharacter(std::string_view text, Put put)
{
    for (std::size_t at = 0; at < text.size();)
    {
        char32_t c = 0;
        const std::size_t length = NextCharacter(text, at, c);
        if (c == kReplacementCharacter || !IsShownCharacter(c))
            put(kReplacementCharacter, kReplacementUtf8);
        else
            put(c, text.substr(at, length));
        at += length;
    }
}

// The text with every ill-formed sequence and every character that is not shown
// replaced by U+FFFD.
std::string CleanText(std::string_view text);

} // namespace quorlcheck

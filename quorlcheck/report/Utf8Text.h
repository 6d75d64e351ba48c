#pragma once
// Reading the report's texts as UTF-8 whatever bytes they hold: the component's texts reach
// the report unchecked, and every writer must show them without breaking its own format.
// (This replaces what is ill-formed; scenario texts and the handover between workers, which
// must keep every unit, are decoded leniently: quorlscript/Utf.h, quorlcheck/WideText.h.)
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlcheck
{

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The code point of the character at text[at] and its length in bytes. An ill-formed
// sequence (a stray or truncated byte, an overlong form, an encoded surrogate, a value
// beyond U+10FFFF) reads as U+FFFD over its longest valid prefix, at least one byte, as
// Unicode recommends, so that every broken stretch shows as replacement characters.
std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t& codePoint) noexcept;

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

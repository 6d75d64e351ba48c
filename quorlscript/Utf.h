#pragma once
// The project's one UTF-8 <-> UTF-16 module; its conversions never fail. Reading UTF-8 has
// two policies, both on one decoder:
// - Lenient (scenario texts, which may deliberately carry broken sequences, and the way
//   back to wide texts): a byte that starts no valid sequence stands for the code point of
//   the same value, and encoded surrogates pass through unpaired, so nothing is lost.
// - Replacing (the report, where a text must never break the file): every ill-formed
//   sequence reads as U+FFFD (quorlcheck/report/Utf8Text.h builds on it).
// Portable: the checker's Windows wrappers are quorlcheck/WideText.h.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlscript
{

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code point of the character at text[at] and its length in bytes. An ill-formed
// sequence (a stray or truncated byte, an overlong form, an encoded surrogate, a value
// beyond U+10FFFF) reads as U+FFFD over its longest valid prefix, at least one byte, as
// Unicode recommends, so that every broken stretch shows as replacement characters.
std::size_t NextCharacterReplacing(std::string_view text, std::size_t at, char32_t& codePoint) noexcept;
// The same, leniently: an encoded surrogate is a character, and a byte that starts no
// valid sequence is one character of the byte's value.
std::size_t NextCharacterLenient(std::string_view text, std::size_t at, char32_t& codePoint) noexcept;

// Lenient (NextCharacterLenient).
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// Unpaired surrogates are kept (three bytes each), so Utf8ToUtf16 gives back every unit.
std::string Utf16ToUtf8Lossless(std::u16string_view utf16);
// Appends the UTF-8 form of one code point (surrogates are encoded as three bytes).
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace quorlscript

#pragma once
// UTF-8 <-> UTF-16 conversions that never fail. Scenario texts may deliberately carry
// broken sequences, so decoding is lenient: a byte that starts no valid sequence stands
// for the code point of the same value, and encoded surrogates pass through unpaired.
// (The other policy, every ill-formed byte shown as U+FFFD, is the report's, where a text
// must never break the file: quorlcheck/report/Utf8Text.h.)
#include <string>
#include <string_view>

namespace quorlscript
{

std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// Unpaired surrogates are kept (three bytes each), so Utf8ToUtf16 gives back every unit.
std::string Utf16ToUtf8Lossless(std::u16string_view utf16);
// Appends the UTF-8 form of one code point (surrogates are encoded as three bytes).
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace quorlscript

#pragma once
// The checker's conversions between Windows' wide texts and UTF-8, each with its policy named:
// - Utf8: for the report and the console, where every text must be valid UTF-8: an unpaired
//   surrogate (a component may hand one out) becomes U+FFFD. The report writers go further
//   (report/Utf8Text.h: every ill-formed byte and unshown character replaced).
// - Utf8Lossless: for what the front hands to the next worker (Handover.h), which must get
//   back every code unit the component gave, unpaired surrogates too.
// - Wide: the way back from either; lenient (quorlscript/Utf.h), so nothing is lost.
#include <string>
#include <string_view>

#include "quorlscript/Utf.h"

namespace quorlcheck
{

static_assert(sizeof(wchar_t) == sizeof(char16_t), "a Windows wide text is UTF-16");

inline std::u16string_view AsUtf16(std::wstring_view text) noexcept
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline std::string Utf8(std::wstring_view text)
{
    return quorlscript::Utf16ToUtf8(AsUtf16(text));
}

inline std::string Utf8Lossless(std::wstring_view text)
{
    return quorlscript::Utf16ToUtf8Lossless(AsUtf16(text));
}

inline std::wstring Wide(std::string_view utf8)
{
    const std::u16string wide = quorlscript::Utf8ToUtf16(utf8);
    return std::wstring(wide.begin(), wide.end());
}

} // namespace quorlcheck

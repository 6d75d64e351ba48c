#pragma once
// The component's wide texts in the report's UTF-8 (unpaired surrogates as U+FFFD).
#include <string>
#include <string_view>

#include "quorlscript/Utf.h"

namespace quorlcheck {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "a Windows wide text is UTF-16");

inline std::string Utf8(std::wstring_view text)
{
    return quorlscript::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

} // namespace quorlcheck

#include "readerdialog/EventText.h"

#include <string_view>

namespace
{
std::wstring_view Characters(BSTR text) noexcept
{
    return {text, ::SysStringLen(text)};
}
} // namespace

void KeepEventText(BSTR text, CStringW& kept)
{
    if (text)
        kept = CStringW(Characters(text));
}

void KeepEventText(BSTR text, CStringA& kept)
{
    if (text)
        kept = ToAnsi(Characters(text));
}

#pragma once
// A text the component hands out (a COM string), in a program's own character type: as it
// is in a Unicode program, in the system's ANSI code page in an ANSI one. A null string
// comes out as an empty text.
#include "classlib/Bstr.h"
#include "classlib/String.h"

template <class C> CStringT<C> ComponentText(const CComBSTR& text);

template <> inline CStringW ComponentText<wchar_t>(const CComBSTR& text)
{
    return CStringW(text.View());
}

template <> inline CStringA ComponentText<char>(const CComBSTR& text)
{
    return ToAnsi(text.View());
}

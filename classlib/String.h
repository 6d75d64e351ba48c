#pragma once
// Wide and ANSI strings with printf-style formatting.
//
// Format follows the rules the programs were written for: in a wide format "%s" and
// "%c" take wide arguments (as with the Microsoft run time), in an ANSI format narrow
// ones; "%ls"/"%hs" say so explicitly in either. 16-bit integers reach "%d" widened
// with their sign by the usual argument promotion.
//
// Format's arguments are checked when the call is compiled: only numbers, enumerations
// and pointers pass, so a string object given for "%s" is an error, not a garbled text.
//
// CString is the string of the program's character set (UNICODE or not), as the Windows
// functions without W or A are.
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "classlib/CharacterSet.h"

namespace classlib
{
// printf into `out` (replacing it); the wide variant maps bare %s/%c to wide arguments.
void FormatV(std::wstring& out, const wchar_t* format, va_list args);
void FormatV(std::string& out, const char* format, va_list args);
// The same with the arguments as given; called only with checked, promoted ones.
void FormatArgs(std::wstring& out, const wchar_t* format, ...);
void FormatArgs(std::string& out, const char* format, ...);

// What a printf conversion can read: a number, an enumeration or a pointer.
template <class T>
inline constexpr bool kFormattable =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>;

// The value as the variable argument list passes it: enumerations as their underlying
// integer (a scoped one is not promoted on its own), null as a null pointer.
template <class T> constexpr auto FormatArgument(T value) noexcept
{
    if constexpr (std::is_enum_v<T>)
        return +static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (std::is_null_pointer_v<T>)
        return static_cast<const void*>(nullptr);
    else
        return value;
}
} // namespace classlib

template <class C> class CStringT
{
public:
    using View = std::basic_string_view<C>;

    CStringT() = default;
    CStringT(const C* text) : m_str(text ? text : View()) {}
    CStringT(View text) : m_str(text) {}
    CStringT(const C* text, int length) : m_str(text, static_cast<std::size_t>(length)) {}

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    const C* GetString() const noexcept { return m_str.c_str(); }
    operator const C*() const noexcept { return m_str.c_str(); }
    View view() const noexcept { return m_str; }
    const std::basic_string<C>& str() const noexcept { return m_str; }

    CStringT& operator+=(View text)
    {
        m_str += text;
        return *this;
    }
    CStringT& operator+=(const CStringT& text) { return *this += text.view(); }
    CStringT& operator+=(const C* text) { return *this += View(text ? text : View()); }

    // printf-style formatting into this string, replacing its text.
    template <class... Args> void Format(const C* format, Args... args)
    {
        static_assert((classlib::kFormattable<Args> && ...),
                      "Format takes only numbers, enumerations and pointers: pass a string "
                      "object's text as .GetString() or .c_str()");
        classlib::FormatArgs(m_str, format, classlib::FormatArgument(args)...);
    }

    friend bool operator==(const CStringT& a, const CStringT& b) noexcept { return a.m_str == b.m_str; }
    friend bool operator==(const CStringT& a, View b) noexcept { return a.m_str == b; }

private:
    std::basic_string<C> m_str;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
#ifdef UNICODE
using CString = CStringW;
#else
using CString = CStringA;
#endif

// Conversions through a code page (the system ANSI one by default); every character
// is kept, embedded nulls included.
CStringA ToAnsi(std::wstring_view text, unsigned codePage = 0 /* CP_ACP */);
CStringW ToWide(std::string_view text, unsigned codePage = 0 /* CP_ACP */);

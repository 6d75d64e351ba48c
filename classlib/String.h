#pragma once
// Wide and ANSI strings with printf-style formatting.
//
// Format follows the rules the programs were written for: in a wide format "%s" and
// "%c" take wide arguments (as with the Microsoft run time), in an ANSI format narrow
// ones; "%ls"/"%hs" say so explicitly in either. 16-bit integers reach "%d" widened
// with their sign by the usual argument promotion.
#include <cstdarg>
#include <string>
#include <string_view>

namespace classlib
{
// printf into `out` (replacing it); the wide variant maps bare %s/%c to wide arguments.
void FormatV(std::wstring& out, const wchar_t* format, va_list args);
void FormatV(std::string& out, const char* format, va_list args);
} // namespace classlib

template <class C>
class CStringT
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
    void Format(const C* format, ...)
    {
        va_list args;
        va_start(args, format);
        classlib::FormatV(m_str, format, args);
        va_end(args);
    }

    friend bool operator==(const CStringT& a, const CStringT& b) noexcept { return a.m_str == b.m_str; }
    friend bool operator==(const CStringT& a, View b) noexcept { return a.m_str == b; }

private:
    std::basic_string<C> m_str;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
using CString = CStringW;

// Conversions through a code page (the system ANSI one by default); every character
// is kept, embedded nulls included.
CStringA ToAnsi(std::wstring_view text, unsigned codePage = 0 /* CP_ACP */);
CStringW ToWide(std::string_view text, unsigned codePage = 0 /* CP_ACP */);

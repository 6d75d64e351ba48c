#include "classlib/String.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace
{
// Characters that may stand between '%' and the length modifier of a conversion.
constexpr std::wstring_view kFlagsWidthPrecision = L"-+ #0123456789.*";
constexpr std::wstring_view kLengthModifiers = L"hlLqjztIw";

// The wide format with every bare %s and %c turned into %ls and %lc, so that the
// ISO-conforming printf family reads wide arguments there, as the programs expect.
std::wstring WideArgumentsFormat(const wchar_t* format)
{
    std::wstring result;
    for (const wchar_t* p = format; *p;)
    {
        result += *p;
        if (*p++ != L'%')
            continue;
        // Both characters of "%%" are copied together; otherwise the second would start a
        // conversion and the "s" in "%%s" would wrongly gain an "l".
        if (*p == L'%')
        {
            result += *p++;
            continue;
        }
        while (*p && kFlagsWidthPrecision.find(*p) != std::wstring_view::npos)
            result += *p++;
        bool hasLength = false;
        while (*p && kLengthModifiers.find(*p) != std::wstring_view::npos)
        {
            result += *p++;
            hasLength = true;
        }
        // "%-10s" becomes "%-10ls", while "%hs" and "%ls" already state their width and stay as
        // they are.
        if (!hasLength && (*p == L's' || *p == L'c'))
            result += L'l';
    }
    return result;
}

// Runs `print(buffer, size, args)` with a growing buffer until the whole text fits.
template <class C, class Print> void FormatInto(std::basic_string<C>& out, va_list args, Print print)
{
    std::basic_string<C> buffer(256, C{});
    for (;;)
    {
        va_list copy;
        va_copy(copy, args);
        const int needed = print(buffer.data(), buffer.size(), copy);
        va_end(copy);
        if (needed < 0)
        {
            out.clear();
            return;
        }
        if (static_cast<std::size_t>(needed) < buffer.size())
        {
            buffer.resize(static_cast<std::size_t>(needed));
            out = std::move(buffer);
            return;
        }
        buffer.assign(static_cast<std::size_t>(needed) + 1, C{});
    }
}
} // namespace

namespace classlib
{
void FormatV(std::wstring& out, const wchar_t* format, va_list args)
{
    const std::wstring iso = WideArgumentsFormat(format);
    FormatInto(out, args, [&](wchar_t* buffer, std::size_t size, va_list a) {
        return __mingw_vsnwprintf(buffer, size, iso.c_str(), a);
    });
}

void FormatV(std::string& out, const char* format, va_list args)
{
    FormatInto(out, args,
               [&](char* buffer, std::size_t size, va_list a) { return __mingw_vsnprintf(buffer, size, format, a); });
}

void FormatArgs(std::wstring& out, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(out, format, args);
    va_end(args);
}

void FormatArgs(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(out, format, args);
    va_end(args);
}
} // namespace classlib

CStringA ToAnsi(std::wstring_view text, unsigned codePage)
{
    // Windows treats a length of zero as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // With an explicit length the call neither stops at an embedded null nor counts a terminator.
    // A failed measurement gives 0, and the result is then empty.
    const int size = ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(codePage, 0, text.data(), length, buffer.data(), size, nullptr, nullptr);
    return CStringA(std::string_view(buffer));
}

CStringW ToWide(std::string_view text, unsigned codePage)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // Measured in wide characters, not bytes; a character outside the basic plane takes two.
    const int size = ::MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring buffer(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(codePage, 0, text.data(), length, buffer.data(), size);
    return CStringW(std::wstring_view(buffer));
}

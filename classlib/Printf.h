#pragma once
// The project's one printf into a std::string, and the hex form of 32-bit codes.
//
// Portable (no Windows header), so the checker's front and its natively tested parts use it
// too. The format is checked against the arguments when the call is compiled (gnu_printf,
// and warnings are errors); a string object cannot pass "..." at all, so "%s" takes c_str().
// Numbers are written as printf writes them: the programs' own texts are printf's.
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// GCC names the C99 conversions mingw-w64's run time gives "gnu_printf"; clang (the native
// test tree) knows them as "printf".
#if defined(__clang__)
#define CLASSLIB_PRINTF_FORMAT printf
#else
#define CLASSLIB_PRINTF_FORMAT gnu_printf
#endif

namespace classlib
{
inline std::string Printf(const char* format, ...) __attribute__((format(CLASSLIB_PRINTF_FORMAT, 1, 2)));

inline std::string Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int size = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (size > 0)
    {
        text.resize(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(size));
    }
    va_end(args);
    return text;
}

// "0x" and eight upper-case hex digits: an exception or exit code, any 32-bit code.
inline std::string Hex32(std::uint32_t value)
{
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    std::string text = "0x";
    text.append(sizeof digits - count, '0');
    for (const char* d = digits; d != end; ++d)
        text += (*d >= 'a' && *d <= 'f') ? static_cast<char>(*d - 'a' + 'A') : *d;
    return text;
}

// An HRESULT (a 32-bit long) as the report shows it, e.g. "0x80004005".
inline std::string Hresult(long hr)
{
    return Hex32(static_cast<std::uint32_t>(hr));
}
} // namespace classlib

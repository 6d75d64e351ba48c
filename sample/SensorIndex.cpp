#include "sample/SensorIndex.h"

#include <cstdint>
#include <cwctype>

short ParseSensorIndex(const wchar_t* text) noexcept
{
    const wchar_t* p = text ? text : L"";
    while (std::iswspace(static_cast<std::wint_t>(*p)))
        ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    // Unsigned arithmetic wraps modulo 2^64, which keeps the low 16 bits exact.
    std::uint64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        value = value * 10 + static_cast<std::uint64_t>(*p - L'0');
    if (negative)
        value = 0 - value;
    return static_cast<short>(static_cast<std::uint16_t>(value));
}

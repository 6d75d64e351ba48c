#include "quorlscript/Numbers.h"
#include "quorlscript/ScenarioLexer.h"

#include <string>

namespace quorlscript
{

namespace
{

// 16-bit range: from -2^15 to 2^16-1.
constexpr int64_t kShortMin = -0x8000;
constexpr int64_t kShortMax = 0xFFFF;

std::string Named(std::string_view what, std::string_view text)
{
    return std::string(what) + " " + std::string(text);
}

std::string NotANumber(std::string_view what, std::string_view text)
{
    return "bad " + Named(what, text) + ": a number is decimal or 0x hex, optionally negative";
}

} // namespace

Parsed<int32_t> ParseNumber(std::string_view what, std::string_view text, Bits bits)
{
    const auto value = ParseWideInteger(text);
    if (!value)
        return Fail(NotANumber(what, text));
    if (bits == Bits::Long)
    {
        if (*value < INT32_MIN || *value > UINT32_MAX)
            return Fail(Named(what, text) + " does not fit in 32 bits (-2147483648 to 4294967295)");
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    if (*value < kShortMin || *value > kShortMax)
        return Fail(Named(what, text) + " does not fit in 16 bits (-32768 to 65535)");
    return static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(*value)));
}

Parsed<int32_t> ParseNumberAtLeast(std::string_view what, std::string_view text, int32_t min)
{
    const auto value = ParseWideInteger(text);
    if (!value)
        return Fail(NotANumber(what, text));
    if (*value < min || *value > INT32_MAX)
        return Fail(Named(what, text) + " is outside " + std::to_string(min) + " to 2147483647");
    return static_cast<int32_t>(*value);
}

} // namespace quorlscript

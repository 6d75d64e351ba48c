#pragma once
// The numbers of the scenario language, checked against the width of the field they go to.
// An n-bit field takes -2^(n-1) to 2^n-1, read as its n-bit pattern (0xFFFF is -1 for a
// 16-bit field, 0xFFFFFFFF for a 32-bit one); anything outside is refused, never truncated.
#include "quorlscript/Parsed.h"

#include <cstdint>
#include <string_view>

namespace quorlscript
{

enum class Bits
{
    Short,
    Long
};

// The value as the field holds it (a 16-bit field's value is sign-extended); what names the
// field in the error message.
Parsed<int32_t> ParseNumber(std::string_view what, std::string_view text, Bits bits);

// The same for a field that takes no negative value (delays, the speed): at least `min`.
Parsed<int32_t> ParseNumberAtLeast(std::string_view what, std::string_view text, int32_t min);

} // namespace quorlscript

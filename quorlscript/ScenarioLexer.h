#pragma once
// Splits one scenario line into tokens: blank-separated words in which double-quoted parts
// may hold blanks and escapes (\" \\ \r \n \t \xHH \u{HHHH}).
#include "quorlscript/Parsed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlscript {

struct Token
{
    std::string text; // UTF-8 after escapes
    bool quoted = false;

    // The bare word null, as opposed to the quoted text "null".
    bool IsNull() const { return !quoted && text == "null"; }
};

// The line's tokens; an error when a quote is not closed or an escape is bad.
Parsed<std::vector<Token>> Tokenize(std::string_view line);

// Decimal or 0x hex, optionally negative; anything from -2^31 to 2^32-1 wraps to 32 bits.
std::optional<int32_t> ParseInteger(std::string_view text);

} // namespace quorlscript

#pragma once
// Splits one scenario line into tokens: blank-separated words in which double-quoted parts
// may hold blanks and escapes (\" \\ \r \n \t \xHH \u{HHHH}).
#include "quorlscript/Parsed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlscript
{

struct Token
{
    std::string text; // UTF-8 after escapes
    // Where in text the first quoted part starts; npos: a bare word.
    size_t quoteStart = std::string::npos;
    // Where in text the first '=' outside quotes is; npos: none (a quoted '=' is text).
    size_t bareEquals = std::string::npos;

    bool Quoted() const { return quoteStart != std::string::npos; }
    // The bare word null, as opposed to the quoted text "null".
    bool IsNull() const { return !Quoted() && text == "null"; }
};

// The line's tokens; an error when a quote is not closed or an escape is bad.
Parsed<std::vector<Token>> Tokenize(std::string_view line);

// Decimal (up to 18 digits) or 0x hex (up to 15 digits), optionally negative.
std::optional<int64_t> ParseWideInteger(std::string_view text);
// The same, from -2^31 to 2^32-1, taken as its 32-bit pattern (quorlscript/Numbers.h checks
// a field's range and names it in the message).
std::optional<int32_t> ParseInteger(std::string_view text);

} // namespace quorlscript

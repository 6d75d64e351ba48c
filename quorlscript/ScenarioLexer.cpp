#include "quorlscript/ScenarioLexer.h"
#include "quorlscript/Utf.h"
#include "imaging/HexImage.h"

namespace quorlscript
{

namespace
{

// Few enough digits that a value and its negation fit in 64 bits.
constexpr size_t kMaxDecimalDigits = 18;
constexpr size_t kMaxHexDigits = 15;

std::optional<uint64_t> HexValue(std::string_view digits, size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits)
    {
        const int d = HexDigitValueEitherCase(static_cast<unsigned char>(c));
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
    }
    return value;
}

// Reads the escape after a backslash at line[i] into out; advances i past it.
Parsed<> ReadEscape(std::string_view line, size_t& i, std::string& out)
{
    if (i >= line.size())
        return Fail("backslash at end of line");
    const char c = line[i++];
    switch (c)
    {
    case '"':
        out.push_back('"');
        return Done{};
    case '\\':
        out.push_back('\\');
        return Done{};
    case 'r':
        out.push_back('\r');
        return Done{};
    case 'n':
        out.push_back('\n');
        return Done{};
    case 't':
        out.push_back('\t');
        return Done{};
    case 'x':
        if (auto v = HexValue(line.substr(i, 2), 2); v && i + 2 <= line.size())
        {
            out.push_back(static_cast<char>(*v));
            i += 2;
            return Done{};
        }
        return Fail("bad \\x escape");
    case 'u': {
        const size_t close = line.find('}', i);
        if (i < line.size() && line[i] == '{' && close != std::string_view::npos)
        {
            auto v = HexValue(line.substr(i + 1, close - i - 1), 6);
            if (v && *v <= 0x10FFFF)
            {
                AppendUtf8(out, static_cast<char32_t>(*v));
                i = close + 1;
                return Done{};
            }
        }
        return Fail("bad \\u escape");
    }
    default:
        return Fail(std::string("unknown escape \\") + c);
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

Parsed<std::vector<Token>> Tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (true)
    {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            return tokens;
        Token token;
        while (i < line.size() && !IsBlank(line[i]))
        {
            if (line[i] != '"')
            {
                if (line[i] == '=' && token.bareEquals == std::string::npos)
                    token.bareEquals = token.text.size();
                token.text.push_back(line[i++]);
                continue;
            }
            if (token.quoteStart == std::string::npos)
                token.quoteStart = token.text.size();
            ++i;
            while (true)
            {
                if (i >= line.size())
                    return Fail("unterminated string");
                const char c = line[i++];
                if (c == '"')
                    break;
                if (c != '\\')
                    token.text.push_back(c);
                else if (auto escape = ReadEscape(line, i, token.text); !escape)
                    return Fail(escape.Error());
            }
        }
        tokens.push_back(std::move(token));
    }
}

std::optional<int64_t> ParseWideInteger(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    uint64_t magnitude = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        auto v = HexValue(text.substr(2), kMaxHexDigits);
        if (!v)
            return std::nullopt;
        magnitude = *v;
    }
    else
    {
        if (text.empty() || text.size() > kMaxDecimalDigits)
            return std::nullopt;
        for (char c : text)
        {
            if (c < '0' || c > '9')
                return std::nullopt;
            magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        }
    }
    const auto value = static_cast<int64_t>(magnitude);
    return negative ? -value : value;
}

std::optional<int32_t> ParseInteger(std::string_view text)
{
    const auto value = ParseWideInteger(text);
    if (!value || *value < INT32_MIN || *value > UINT32_MAX)
        return std::nullopt;
    // Values above INT32_MAX wrap to negative: 0xFFFFFFFF and -1 both give -1.
    return static_cast<int32_t>(static_cast<uint32_t>(*value));
}

} // namespace quorlscript

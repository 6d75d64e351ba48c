#pragma once
// The reader's image text: two hexadecimal digits (0-9, A-F) per pixel. The project's one
// hex codec: the programs decode with it, the conformance check judges a text by the same
// digits, and the tools write their texts with it.
#include <cstddef>
#include <cstdint>
#include <string>

// The value of a digit as the programs decode it (0-9, capital A-F), or -1: a lower-case
// letter is no digit to them.
constexpr int HexDigitValue(char32_t c) noexcept
{
    return c >= U'0' && c <= U'9'   ? static_cast<int>(c - U'0')
           : c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A' + 10)
                                    : -1;
}

// A digit of a number in the scenario language, which its writers may put in either case:
// 0-9, A-F, a-f, or -1. Never for an image text.
constexpr int HexDigitValueEitherCase(char32_t c) noexcept
{
    return c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a' + 10) : HexDigitValue(c);
}

// Appends a byte's two capital digits, as the reader writes them.
inline void AppendHexByte(std::string& out, std::uint8_t byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
}

// Writes min(count, textLength / 2) bytes to `out`, one per pair of characters; the rest
// of `out` is left untouched. A character that is not a digit or a capital A-F ends its
// pair: the byte keeps the value decoded so far. The wide forms take the text as it
// stands, each code unit a character (one beyond 0x7F is never a digit), so that an ASCII
// text needs no narrowing first.
void HexToBytes(const char* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept;
void HexToBytes(const char16_t* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept;
void HexToBytes(const wchar_t* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept;

// Whether every code unit of a wide text is ASCII (below 0x80): such a text is the same in
// every ANSI code page and can be decoded as it stands.
bool IsAsciiText(const char16_t* text, std::size_t textLength) noexcept;
bool IsAsciiText(const wchar_t* text, std::size_t textLength) noexcept;

#pragma once
// Decoding of the reader's image text: two hexadecimal digits (0-9, A-F) per pixel.
#include <cstddef>
#include <cstdint>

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

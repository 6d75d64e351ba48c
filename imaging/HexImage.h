#pragma once
// Decoding of the reader's image text: two hexadecimal digits (0-9, A-F) per pixel.
#include <cstddef>
#include <cstdint>

// Writes min(count, textLength / 2) bytes to `out`, one per pair of characters; the rest
// of `out` is left untouched. A character that is not a digit or a capital A-F ends its
// pair: the byte keeps the value decoded so far.
void HexToBytes(const char* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept;

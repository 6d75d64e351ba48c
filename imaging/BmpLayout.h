#pragma once
#include <cstddef>
#include <cstdint>

// Whether a BMP file image in memory can be handed to the system as it stands: "BM",
// an info header of at least 40 bytes, uncompressed 1, 4, 8, 16, 24 or 32 bits per
// pixel, the palette right after the info header, and the palette and every pixel row
// (at bfOffBits) inside the `size` bytes.
bool BmpImageIsComplete(const std::uint8_t* image, std::size_t size) noexcept;

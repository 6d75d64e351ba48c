#pragma once
// Reads little-endian header fields out of a BMP image, for checking what was built.
#include <cstddef>
#include <cstdint>

inline std::uint32_t BmpField(const std::uint8_t* image, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | image[offset + i];
    return value;
}

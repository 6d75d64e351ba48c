#pragma once
#include <cstddef>
#include <cstdint>

// Reverses the order of `rows` rows of `rowLength` bytes in place, through one
// temporary row. False, with the pixels unchanged, when that row cannot be allocated.
bool FlipRows(std::uint8_t* pixels, std::size_t rowLength, std::size_t rows) noexcept;

/*
 * Swaps rows in pairs from both ends towards the middle.
 */
#include "imaging/FlipRows.h"

#include <cstdlib>
#include <cstring>
#include <memory>

bool FlipRows(std::uint8_t* pixels, std::size_t rowLength, std::size_t rows) noexcept
{
    // Nothing to swap counts as success, even with null pixels.
    if (rows < 2 || rowLength == 0)
        return true;
    if (!pixels)
        return false;
    const std::unique_ptr<void, decltype(&std::free)> temp(std::malloc(rowLength), &std::free);
    if (!temp)
        return false;
    // With 5 rows this swaps 0 with 4 and 1 with 3; row 2 stays.
    for (std::size_t i = 0; i < rows - 1 - i; ++i)
    {
        std::uint8_t* top = pixels + i * rowLength;
        std::uint8_t* bottom = pixels + (rows - 1 - i) * rowLength;
        std::memcpy(temp.get(), top, rowLength);
        std::memcpy(top, bottom, rowLength);
        std::memcpy(bottom, temp.get(), rowLength);
    }
    return true;
}

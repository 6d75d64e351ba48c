/*
 * Checks that FlipRows reverses row order in place for odd and even row counts, leaves the bytes
 * inside a row alone, and accepts a null block only when there is nothing to flip.
 */
#include "imaging/FlipRows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
// Rows of `rowLength` bytes, every byte of row r holding r + 1.
std::vector<std::uint8_t> NumberedRows(std::size_t rowLength, std::size_t rows)
{
    std::vector<std::uint8_t> pixels(rowLength * rows);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i / rowLength + 1);
    return pixels;
}
} // namespace

TEST(FlipRowsTest, ReversesTheRowOrder)
{
    for (std::size_t rows : {1, 2, 3, 4, 7})
        for (std::size_t rowLength : {1, 3, 252})
        {
            std::vector<std::uint8_t> pixels = NumberedRows(rowLength, rows);
            ASSERT_TRUE(FlipRows(pixels.data(), rowLength, rows));
            // Byte i lies in row i / rowLength, so with 3 rows the first must now hold 3 and the
            // last 1.
            for (std::size_t i = 0; i < pixels.size(); ++i)
                ASSERT_EQ(pixels[i], rows - i / rowLength) << rows << " rows of " << rowLength << ", byte " << i;
        }
}

TEST(FlipRowsTest, KeepsTheBytesWithinEachRowInOrder)
{
    std::vector<std::uint8_t> pixels(12);
    std::iota(pixels.begin(), pixels.end(), std::uint8_t{0});
    ASSERT_TRUE(FlipRows(pixels.data(), 4, 3));
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3}));
}

TEST(FlipRowsTest, EmptyRowsOrNoRowsChangeNothing)
{
    // Null passes when either size is zero; 5 x 2 bytes need a real block.
    EXPECT_TRUE(FlipRows(nullptr, 0, 5));
    EXPECT_TRUE(FlipRows(nullptr, 5, 0));
    EXPECT_FALSE(FlipRows(nullptr, 5, 2));
}

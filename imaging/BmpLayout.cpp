#include "imaging/BmpLayout.h"

namespace
{
std::uint32_t Le32(const std::uint8_t* at) noexcept
{
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::uint32_t Le16(const std::uint8_t* at) noexcept
{
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8;
}
} // namespace

bool BmpImageIsComplete(const std::uint8_t* image, std::size_t size) noexcept
{
    constexpr std::size_t kFileHeader = 14;
    if (!image || size < kFileHeader + 40 || image[0] != 'B' || image[1] != 'M')
        return false;
    const std::uint64_t infoSize = Le32(image + 14);
    const std::int32_t width = static_cast<std::int32_t>(Le32(image + 18));
    const std::int32_t height = static_cast<std::int32_t>(Le32(image + 22));
    const std::uint32_t bits = Le16(image + 28);
    const std::uint32_t colorsUsed = Le32(image + 46);
    if (infoSize < 40 || Le16(image + 26) != 1 || Le32(image + 30) != 0 || width <= 0 || height == 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const std::uint64_t fullPalette = bits <= 8 ? std::uint64_t{1} << bits : 0;
    if (fullPalette && colorsUsed > fullPalette)
        return false;
    // Zero colours used means a full palette: 256 entries at 8 bits, so pixels start at 14 + 40 +
    // 1024 = 1078 or later.
    const std::uint64_t colors = colorsUsed ? colorsUsed : fullPalette;
    const std::uint64_t offBits = Le32(image + 10);
    if (kFileHeader + infoSize + 4 * colors > offBits || offBits > size)
        return false;
    // Rows are padded to 4 bytes: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8.
    const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 31) / 32 * 4;
    // A negative height marks a top-down image. Widening before negating keeps the smallest 32-bit
    // value from overflowing.
    const std::uint64_t rows = height < 0 ? std::uint64_t(-std::int64_t{height}) : std::uint64_t(height);
    return rowBytes <= (size - offBits) / rows;
}

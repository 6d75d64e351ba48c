#include "imaging/GrayBmp.h"

#include <cstring>
#include <new>

namespace
{
constexpr std::uint32_t kFilePelsPerMeter = 19686;

void PutLe16(std::uint8_t* at, std::uint32_t value) noexcept
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::uint8_t* at, std::uint32_t value) noexcept
{
    PutLe16(at, value);
    PutLe16(at + 2, value >> 16);
}

// Bytes of pixel area of a buildable image, or 0.
std::size_t PixelArea(const std::uint8_t* pixels, std::size_t pixelBytes, int width, int height) noexcept
{
    // The check has bounded stride times height by the buffer size, so the product cannot
    // overflow.
    return pixels && GrayImageIsBuildable(pixelBytes, width, height)
               ? GrayBmpStride(width) * static_cast<std::size_t>(height)
               : 0;
}

// Writes the file header, the info header and the gray palette to out[0..1077].
void PutHeaders(std::uint8_t* out, int width, int height, std::size_t area, std::uint32_t pelsPerMeter,
                std::uint32_t colorsUsed) noexcept
{
    // Fields not set below rely on this zeroing: the reserved words, the compression (0 is
    // uncompressed) and the fourth byte of each palette entry.
    std::memset(out, 0, kBmpHeadersSize);
    out[0] = 'B';
    out[1] = 'M';
    PutLe32(out + 2, static_cast<std::uint32_t>(kBmpHeadersSize + area));
    // Pixels follow the 14-byte file header, the 40-byte info header and 256 palette entries of 4
    // bytes: offset 1078.
    PutLe32(out + 10, kBmpHeadersSize);
    PutLe32(out + 14, 40);
    PutLe32(out + 18, static_cast<std::uint32_t>(width));
    // A positive height tells readers that the first stored row is the bottom one.
    PutLe32(out + 22, static_cast<std::uint32_t>(height));
    PutLe16(out + 26, 1);
    PutLe16(out + 28, 8);
    PutLe32(out + 34, static_cast<std::uint32_t>(area));
    PutLe32(out + 38, pelsPerMeter);
    PutLe32(out + 42, pelsPerMeter);
    PutLe32(out + 46, colorsUsed);
    // Entry i gets i as blue, green and red, so a pixel value is its own gray level.
    for (std::uint32_t i = 0; i < 256; ++i)
        std::memset(out + 54 + 4 * i, static_cast<int>(i), 3);
}

// Copies `height` rows of `width` bytes into rows of `stride` bytes, padding with zeros;
// `reversed` stores the last row first.
void PutRows(std::uint8_t* out, const std::uint8_t* pixels, std::size_t width, std::size_t height, std::size_t stride,
             bool reversed) noexcept
{
    for (std::size_t y = 0; y < height; ++y)
    {
        const std::size_t from = reversed ? height - 1 - y : y;
        std::uint8_t* row = out + y * stride;
        std::memcpy(row, pixels + from * width, width);
        if (stride > width)
            std::memset(row + width, 0, stride - width);
    }
}
} // namespace

std::size_t GrayBmpStride(int width) noexcept
{
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    return width > 0 ? (static_cast<std::size_t>(width) + 3) & ~std::size_t{3} : 0;
}

bool GrayImageFitsPixelArea(int width, int height, std::size_t pixelArea) noexcept
{
    if (width <= 0 || height <= 0)
        return false;
    return GrayBmpStride(width) <= pixelArea / static_cast<std::size_t>(height);
}

bool GrayImageIsBuildable(std::size_t pixelBytes, int width, int height) noexcept
{
    if (width <= 0 || height <= 0 || g_bmpImageSize < kBmpHeadersSize)
        return false;
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    return pixelBytes / h >= w && GrayImageFitsPixelArea(width, height, g_bmpImageSize - kBmpHeadersSize);
}

bool BuildGrayBmp(const std::uint8_t* pixels, std::size_t pixelBytes, int width, int height) noexcept
{
    const std::size_t area = PixelArea(pixels, pixelBytes, width, height);
    if (area == 0)
        return false;
    PutHeaders(g_bmpImage, width, height, area, 0, 0);
    PutRows(g_bmpImage + kBmpHeadersSize, pixels, static_cast<std::size_t>(width), static_cast<std::size_t>(height),
            GrayBmpStride(width), false);
    return true;
}

std::uint32_t GrayBmpFileSize() noexcept
{
    const unsigned char* at = g_bmpImage + 2;
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::vector<std::uint8_t> MakeGrayBmpFile(const std::uint8_t* pixels, std::size_t pixelBytes, int width,
                                          int height) noexcept
{
    const std::size_t area = PixelArea(pixels, pixelBytes, width, height);
    if (area == 0)
        return {};
    std::vector<std::uint8_t> file;
    try
    {
        file.resize(kBmpHeadersSize + area);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
    PutHeaders(file.data(), width, height, area, kFilePelsPerMeter, 256);
    PutRows(file.data() + kBmpHeadersSize, pixels, static_cast<std::size_t>(width), static_cast<std::size_t>(height),
            GrayBmpStride(width), true);
    return file;
}

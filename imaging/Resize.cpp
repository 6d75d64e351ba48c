#include "imaging/Resize.h"

#include <cstddef>
#include <cstdint>

bool AllocPixelBuffer(std::uint16_t width, std::uint16_t height, PixelBuffer& buffer) noexcept
{
    buffer = PixelBuffer{width, height, PixelStride(width), nullptr};
    if (width == 0 || height == 0 || width > kMaxPixelBufferWidth)
        return false;
    buffer.bits = static_cast<std::uint8_t*>(std::malloc(std::size_t{buffer.stride} * height));
    return buffer.bits != nullptr;
}

namespace
{
struct FloatsFree
{
    void operator()(float* p) const noexcept { std::free(p); }
};

// Adds the three channel values of `pixel`, each times `weight`, to acc[0..2].
inline void AddPixel(float* acc, const std::uint8_t* pixel, float weight) noexcept
{
    for (int ch = 0; ch < 3; ++ch)
        acc[ch] += static_cast<float>(pixel[ch]) * weight;
}

// Accumulates one source row that contributes to the target row at `row` with weight
// `rowWeight` and, when `below` is not null, to the next target row with `belowWeight`.
// The horizontal phase u advances by the target width per source pixel; a pixel that
// crosses a column boundary is split between the two columns by its share of area.
void AccumulateRow(const std::uint8_t* src, std::uint32_t srcWidth, std::uint32_t dstWidth, float* row,
                   float* below, float rowWeight, float belowWeight) noexcept
{
    std::uint32_t u = 0; // 32 bits: u + dstWidth never wraps
    std::size_t k = 0;
    for (std::uint32_t x = 0; x < srcWidth; ++x, src += 3)
    {
        u += dstWidth;
        if (u > srcWidth)
        {
            const float fx = static_cast<float>(u - srcWidth) / static_cast<float>(dstWidth);
            const float wx0 = 1.0f - fx;
            const float wx1 = fx;
            AddPixel(row + k, src, rowWeight * wx0);
            AddPixel(row + k + 3, src, rowWeight * wx1);
            if (below)
            {
                AddPixel(below + k, src, belowWeight * wx0);
                AddPixel(below + k + 3, src, belowWeight * wx1);
            }
            k += 3;
        }
        else
        {
            AddPixel(row + k, src, rowWeight);
            if (below)
                AddPixel(below + k, src, belowWeight);
        }
        if (u >= srcWidth)
        {
            u -= srcWidth;
            if (u == 0)
                k += 3;
        }
    }
}
} // namespace

bool ResizePixelBuffer(const PixelBuffer& src, PixelBuffer& dst, std::uint16_t width,
                       std::uint16_t height) noexcept
{
    dst = PixelBuffer{};
    const std::uint32_t ws = src.width, hs = src.height, wd = width, hd = height;
    // Each source pixel and row must span at most two target pixels and rows.
    if (!src.bits || wd == 0 || hd == 0 || wd > ws || hd > hs || src.stride < 3 * ws)
        return false;

    const std::size_t rowValues = 3 * std::size_t{wd};
    if (rowValues > SIZE_MAX / sizeof(float) / hd)
        return false;
    const std::unique_ptr<float, FloatsFree> acc(
        static_cast<float*>(std::calloc(rowValues * hd, sizeof(float))));
    if (!acc || !AllocPixelBuffer(width, height, dst))
    {
        std::free(dst.bits);
        dst.bits = nullptr;
        return false;
    }

    std::uint32_t v = 0; // vertical phase, 32 bits for the same reason as u
    float* row = acc.get();
    for (std::uint32_t y = 0; y < hs; ++y)
    {
        const std::uint8_t* srcRow = src.bits + std::size_t{y} * src.stride;
        v += hd;
        if (v > hs)
        {
            // The source row lies across the boundary between this target row and the next.
            const float fy = static_cast<float>(v - hs) / static_cast<float>(hd);
            AccumulateRow(srcRow, ws, wd, row, row + rowValues, 1.0f - fy, fy);
            row += rowValues;
        }
        else
        {
            AccumulateRow(srcRow, ws, wd, row, nullptr, 1.0f, 0.0f);
            if (v == hs)
                row += rowValues;
        }
        if (v >= hs)
            v -= hs;
    }

    // Exact products in double, one rounding to float: the quotient rounded to 32 bits.
    const float scale = static_cast<float>(static_cast<double>(wd * std::uint64_t{hd}) /
                                           static_cast<double>(ws * std::uint64_t{hs}));
    for (std::uint32_t r = 0; r < hd; ++r)
    {
        const float* sums = acc.get() + r * rowValues;
        std::uint8_t* out = dst.bits + std::size_t{r} * dst.stride;
        for (std::size_t j = 0; j < rowValues; ++j)
        {
            const float mean = sums[j] * scale;
            const double rounded = static_cast<double>(mean) + 0.5;
            // Float error over very wide areas may leave a mean a hair above 255.
            out[j] = rounded >= 255.0 ? 255 : static_cast<std::uint8_t>(rounded);
        }
    }
    return true;
}

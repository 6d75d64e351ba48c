#include "imaging/Resize.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
struct FreeArray
{
    void operator()(void* p) const noexcept { std::free(p); }
};

// Running sums of the three channels of one accumulator pixel, held in registers while
// consecutive source pixels add to it and written back when the target column moves
// on. Each value is still added to its accumulator one product at a time, in source
// order, so the float results are those of adding straight into the array.
struct PixelSums
{
    float* at;
    float c[3];

    explicit PixelSums(float* pixel) noexcept : at(pixel), c{pixel[0], pixel[1], pixel[2]} {}
    void Add(const std::uint8_t* pixel, float weight) noexcept
    {
        for (int ch = 0; ch < 3; ++ch)
            c[ch] += static_cast<float>(pixel[ch]) * weight;
    }
    void MoveToNext() noexcept
    {
        Store();
        at += 3;
        for (int ch = 0; ch < 3; ++ch)
            c[ch] = at[ch];
    }
    void Store() const noexcept
    {
        for (int ch = 0; ch < 3; ++ch)
            at[ch] = c[ch];
    }
};

// Accumulates one source row into the target row `row` with weight `rowWeight` and,
// when kBelow, into the next target row `below` with `belowWeight`. The horizontal
// phase u advances by the target width per source pixel; a pixel that crosses a column
// boundary is split between the two columns by its share of area.
template <bool kBelow>
void AccumulateRow(const std::uint8_t* src, std::uint32_t srcWidth, std::uint32_t dstWidth, float* row, float* below,
                   float rowWeight, float belowWeight) noexcept
{
    PixelSums current(row);
    PixelSums under(kBelow ? below : row);
    std::uint32_t u = 0; // 32 bits: u + dstWidth never wraps
    std::uint32_t column = 0;
    const std::uint32_t lastColumn = dstWidth - 1;
    for (std::uint32_t x = 0; x < srcWidth; ++x, src += 3)
    {
        u += dstWidth;
        if (u > srcWidth)
        {
            const float fx = static_cast<float>(u - srcWidth) / static_cast<float>(dstWidth);
            const float wx0 = 1.0f - fx;
            const float wx1 = fx;
            current.Add(src, rowWeight * wx0);
            current.MoveToNext();
            current.Add(src, rowWeight * wx1);
            if constexpr (kBelow)
            {
                under.Add(src, belowWeight * wx0);
                under.MoveToNext();
                under.Add(src, belowWeight * wx1);
            }
            ++column;
        }
        else
        {
            current.Add(src, rowWeight);
            if constexpr (kBelow)
                under.Add(src, belowWeight);
        }
        if (u >= srcWidth)
        {
            u -= srcWidth;
            // The last source pixel ends exactly on the row's end: nothing to move on to.
            if (u == 0 && column < lastColumn)
            {
                current.MoveToNext();
                if constexpr (kBelow)
                    under.MoveToNext();
                ++column;
            }
        }
    }
    current.Store();
    if constexpr (kBelow)
        under.Store();
}
// The byte of a target value: its mean rounded half up.
inline std::uint8_t RoundedMean(float sum, float scale) noexcept
{
    const double rounded = static_cast<double>(sum * scale) + 0.5;
    // Float error over very wide areas may leave a mean a hair above 255.
    return rounded >= 255.0 ? 255 : static_cast<std::uint8_t>(rounded);
}

template <class T> using FreedArray = std::unique_ptr<T, FreeArray>;

// The common case of a shrink by whole numbers (a quarter of a size divisible by 4):
// every weight is 1 and every sum a whole number below 2^24, which a float holds
// exactly whatever the order of the additions. Integer sums therefore give the very
// values that float accumulators would hold, with far fewer float steps.
bool IsWholeBlockShrink(std::uint32_t ws, std::uint32_t hs, std::uint32_t wd, std::uint32_t hd) noexcept
{
    return ws % wd == 0 && hs % hd == 0 && 255ull * (ws / wd) * (hs / hd) < (1ull << 24);
}

// Sums `rows` source rows of `values` bytes each, starting at `first`, value by value.
// Column sums of `ColumnSum` type must hold 255 × `rows`.
template <class ColumnSum>
void SumColumns(const std::uint8_t* first, std::size_t stride, std::uint32_t rows, std::size_t values,
                ColumnSum* sums) noexcept
{
    std::size_t x = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(ColumnSum) == 2)
    {
        // 32 columns at a time, summed down the rows in registers.
        const __m128i zero = _mm_setzero_si128();
        for (; x + 32 <= values; x += 32)
        {
            __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
            const std::uint8_t* p = first + x;
            for (std::uint32_t y = 0; y < rows; ++y, p += stride)
            {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
                s0 = _mm_add_epi16(s0, _mm_unpacklo_epi8(a, zero));
                s1 = _mm_add_epi16(s1, _mm_unpackhi_epi8(a, zero));
                s2 = _mm_add_epi16(s2, _mm_unpacklo_epi8(b, zero));
                s3 = _mm_add_epi16(s3, _mm_unpackhi_epi8(b, zero));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x), s0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x + 8), s1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x + 16), s2);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x + 24), s3);
        }
    }
#endif
    if (x == values)
        return;
    std::fill(sums + x, sums + values, ColumnSum{0});
    for (std::uint32_t y = 0; y < rows; ++y)
    {
        const std::uint8_t* p = first + y * stride;
        for (std::size_t i = x; i < values; ++i)
            sums[i] = static_cast<ColumnSum>(sums[i] + p[i]);
    }
}

// The byte of a whole-block sum: from a table of every possible sum's byte when there
// is one, else worked out.
struct BlockMean
{
    const std::uint8_t* table;
    float scale;

    std::uint8_t operator()(std::uint32_t sum) const noexcept
    {
        return table ? table[sum] : RoundedMean(static_cast<float>(static_cast<std::int32_t>(sum)), scale);
    }
};

// One target row from the column sums of its source rows: each target value is the sum
// of the `bx` column sums of its channel in its block. kBx, when not 0, is `bx` known
// at compile time. `sums` has 8 readable values past the last block.
template <class ColumnSum, std::uint32_t kBx>
void PutBlockMeans(const ColumnSum* sums, std::uint32_t bx, std::size_t dstValues, const BlockMean& mean,
                   std::uint8_t* out) noexcept
{
    const std::uint32_t width = kBx ? kBx : bx;
    const std::size_t blockValues = 3 * std::size_t{width};
#if defined(__SSE2__)
    if constexpr (sizeof(ColumnSum) == 2)
    {
        // The first three lanes of a block's shifted vectors add up to its three sums.
        for (std::size_t j = 0; j < dstValues; j += 3, sums += blockValues)
        {
            __m128i total = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums));
            for (std::uint32_t i = 1; i < width; ++i)
                total = _mm_add_epi16(total, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 3 * i)));
            const auto firstTwo = static_cast<std::uint32_t>(_mm_cvtsi128_si32(total));
            out[j] = mean(firstTwo & 0xFFFF);
            out[j + 1] = mean(firstTwo >> 16);
            out[j + 2] = mean(static_cast<std::uint32_t>(_mm_extract_epi16(total, 2)));
        }
        return;
    }
#endif
    for (std::size_t j = 0; j < dstValues; j += 3, sums += blockValues)
    {
        std::uint32_t b = 0, g = 0, red = 0;
        for (std::size_t i = 0; i < blockValues; i += 3)
        {
            b += sums[i];
            g += sums[i + 1];
            red += sums[i + 2];
        }
        out[j] = mean(b);
        out[j + 1] = mean(g);
        out[j + 2] = mean(red);
    }
}

// Column sums of `ColumnSum` type must hold 255 × the block area.
template <class ColumnSum> bool ShrinkWholeBlocks(const PixelBuffer& src, PixelBuffer& dst, float scale) noexcept
{
    // Columns first: each source value summed over the rows of its block, then the
    // column sums of each block added up and turned into bytes.
    const std::size_t srcValues = 3 * std::size_t{src.width}, dstValues = 3 * std::size_t{dst.width};
    const std::uint32_t bx = src.width / dst.width, by = src.height / dst.height;
    // Every sum lies in 0 to 255 × the block area. When there are fewer possible sums
    // than target values, their bytes are worked out once, in a table.
    const std::size_t possibleSums = 255 * std::size_t{bx} * by + 1;
    const bool tabled = possibleSums <= dstValues * dst.height;
    // Zeroed, with 8 values to spare for the vector reads past the last block.
    const FreedArray<ColumnSum> columns(static_cast<ColumnSum*>(std::calloc(srcValues + 8, sizeof(ColumnSum))));
    const FreedArray<std::uint8_t> table(tabled ? static_cast<std::uint8_t*>(std::malloc(possibleSums)) : nullptr);
    if (!columns || (tabled && !table))
        return false;
    ColumnSum* const sums = columns.get();
    if (tabled)
        for (std::size_t sum = 0; sum < possibleSums; ++sum)
            table.get()[sum] = RoundedMean(static_cast<float>(static_cast<std::int32_t>(sum)), scale);
    const BlockMean mean{table.get(), scale};
    for (std::uint32_t r = 0; r < dst.height; ++r)
    {
        SumColumns(src.bits + std::size_t{r} * by * src.stride, src.stride, by, srcValues, sums);
        std::uint8_t* out = dst.bits + std::size_t{r} * dst.stride;
        // The quarter-size preview's blocks are four pixels wide.
        if (bx == 4)
            PutBlockMeans<ColumnSum, 4>(sums, bx, dstValues, mean, out);
        else
            PutBlockMeans<ColumnSum, 0>(sums, bx, dstValues, mean, out);
    }
    return true;
}

// Adds every source pixel, weighted by the share of its area in each target pixel it
// covers, to a float accumulator per target value, then scales the sums to means. The
// vertical phase v advances by the target height per source row; a row that crosses a
// target row boundary is split between the two rows.
bool ShrinkByAreas(const PixelBuffer& src, PixelBuffer& dst, float scale) noexcept
{
    const std::uint32_t ws = src.width, hs = src.height, wd = dst.width, hd = dst.height;
    const std::size_t rowValues = 3 * std::size_t{wd};
    const FreedArray<float> acc(static_cast<float*>(std::calloc(rowValues * hd, sizeof(float))));
    if (!acc)
        return false;
    std::uint32_t v = 0; // 32 bits for the same reason as u
    float* row = acc.get();
    for (std::uint32_t y = 0; y < hs; ++y)
    {
        const std::uint8_t* srcRow = src.bits + std::size_t{y} * src.stride;
        v += hd;
        if (v > hs)
        {
            const float fy = static_cast<float>(v - hs) / static_cast<float>(hd);
            AccumulateRow<true>(srcRow, ws, wd, row, row + rowValues, 1.0f - fy, fy);
            row += rowValues;
        }
        else
        {
            AccumulateRow<false>(srcRow, ws, wd, row, nullptr, 1.0f, 0.0f);
            if (v == hs)
                row += rowValues;
        }
        if (v >= hs)
            v -= hs;
    }
    for (std::uint32_t r = 0; r < hd; ++r)
        for (std::size_t j = 0; j < rowValues; ++j)
            dst.bits[std::size_t{r} * dst.stride + j] = RoundedMean(acc.get()[r * rowValues + j], scale);
    return true;
}
} // namespace

bool ResizePixelBuffer(const PixelBuffer& src, PixelBuffer& dst, std::uint16_t width, std::uint16_t height) noexcept
{
    dst = PixelBuffer{};
    const std::uint32_t ws = src.width, hs = src.height, wd = width, hd = height;
    // Each source pixel and row must span at most two target pixels and rows.
    if (!src.bits || wd == 0 || hd == 0 || wd > ws || hd > hs || src.stride < 3 * ws)
        return false;

    if (3 * std::size_t{wd} > SIZE_MAX / sizeof(float) / hd || !AllocPixelBuffer(width, height, dst))
        return false;

    // Exact products in double, one rounding to float: the quotient rounded to 32 bits.
    const float scale =
        static_cast<float>(static_cast<double>(wd * std::uint64_t{hd}) / static_cast<double>(ws * std::uint64_t{hs}));
    bool done;
    if (!IsWholeBlockShrink(ws, hs, wd, hd))
        done = ShrinkByAreas(src, dst, scale);
    else if ((ws / wd) * (hs / hd) <= 0xFFFF / 255) // 16-bit sums: twice the values per vector
        done = ShrinkWholeBlocks<std::uint16_t>(src, dst, scale);
    else
        done = ShrinkWholeBlocks<std::uint32_t>(src, dst, scale);
    if (!done)
    {
        std::free(dst.bits);
        dst.bits = nullptr;
    }
    return done;
}

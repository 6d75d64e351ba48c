#include "quorlcheck/report/Thumbnail.h"

#include "imaging/GrayBmp.h"
#include "imaging/Resize.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace quorlcheck
{

ImageSize ThumbnailSize(int width, int height) noexcept
{
    if (width <= 0 || height <= 0)
        return {};
    // 64 bits, because the shorter side times kThumbnailSide can overflow an int.
    const std::int64_t longer = std::max(width, height), shorter = std::min(width, height);
    if (longer <= kThumbnailSide)
        return {width, height};
    // Adding half the divisor rounds to nearest: 1000 x 333 gives (42624 + 500) / 1000 = 43, so
    // 128 x 43. For 10000 x 10 the division gives 0, raised to 1.
    const auto scaled = static_cast<int>(std::max<std::int64_t>(1, (shorter * kThumbnailSide + longer / 2) / longer));
    return width >= height ? ImageSize{kThumbnailSide, scaled} : ImageSize{scaled, kThumbnailSide};
}

namespace
{

bool HasAllPixels(const CapturedImage& image) noexcept
{
    // Widened before multiplying so the product cannot overflow. The unchecked indexing in Shrunk
    // relies on this match.
    return image.width > 0 && image.height > 0 &&
           static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) == image.gray.size();
}

// The gray pixels shrunk to `size` through a 24-bit copy, as imaging shrinks; empty when
// the image does not fit its buffers or memory runs out.
std::vector<std::uint8_t> Shrunk(const CapturedImage& image, ImageSize size)
{
    constexpr int kMaxHeight = std::numeric_limits<std::uint16_t>::max();
    // Must come before the casts to 16 bits, which would turn a height of 65537 into 1.
    if (image.width > kMaxPixelBufferWidth || image.height > kMaxHeight)
        return {};
    PixelBuffer source{};
    if (!AllocPixelBuffer(static_cast<std::uint16_t>(image.width), static_cast<std::uint16_t>(image.height), source))
        return {};
    const UniquePixelBits sourceBits(source.bits);
    const auto width = static_cast<std::size_t>(image.width);
    // Rows lie `stride` bytes apart in the buffer but `width` apart in the gray data. Each gray
    // value fills all three channels, so reading back one channel is enough.
    for (std::size_t y = 0; y < source.height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            std::fill_n(source.bits + y * source.stride + 3 * x, 3, image.gray[y * width + x]);

    PixelBuffer target{};
    if (!ResizePixelBuffer(source, target, static_cast<std::uint16_t>(size.width),
                           static_cast<std::uint16_t>(size.height)))
        return {};
    const UniquePixelBits targetBits(target.bits);
    std::vector<std::uint8_t> gray(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    for (std::size_t y = 0; y < target.height; ++y)
        for (std::size_t x = 0; x < target.width; ++x)
            gray[y * target.width + x] = target.bits[y * target.stride + 3 * x];
    return gray;
}

} // namespace

std::vector<std::uint8_t> ThumbnailBmp(const CapturedImage& image)
{
    if (!HasAllPixels(image))
        return {};
    const ImageSize size = ThumbnailSize(image.width, image.height);
    if (size == ImageSize{image.width, image.height})
        return MakeGrayBmpFile(image.gray.data(), image.gray.size(), size.width, size.height);
    const std::vector<std::uint8_t> gray = Shrunk(image, size);
    return gray.empty() ? gray : MakeGrayBmpFile(gray.data(), gray.size(), size.width, size.height);
}

} // namespace quorlcheck

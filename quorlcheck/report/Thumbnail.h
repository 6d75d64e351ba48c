#pragma once
// The small images the HTML page shows of the captured ones: 8-bit gray BMP files, shrunk
// by area averaging (imaging's ResizePixelBuffer) to at most kThumbnailSide pixels on
// the longer side. Built by MakeGrayBmpFile, so the program's g_bmpImage must have room
// for a kThumbnailSide x kThumbnailSide image.
#include "quorlcheck/report/CheckReport.h"

#include <cstdint>
#include <vector>

namespace quorlcheck
{

inline constexpr int kThumbnailSide = 128;

struct ImageSize
{
    int width = 0;
    int height = 0;

    bool operator==(const ImageSize&) const = default;
};

// The image's own size when neither side is longer than kThumbnailSide; otherwise the
// longer side becomes kThumbnailSide and the shorter one keeps the proportion, rounded to
// the nearest pixel and at least one. {0, 0} for an empty or negative size.
ImageSize ThumbnailSize(int width, int height) noexcept;

// The thumbnail's BMP file. Empty when there is nothing to show: an empty image, pixels
// that do not match the size, or an image too large for imaging's buffers (wider than
// kMaxPixelBufferWidth or taller than 65535 pixels).
std::vector<std::uint8_t> ThumbnailBmp(const CapturedImage& image);

} // namespace quorlcheck

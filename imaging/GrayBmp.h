#pragma once
// 8-bit grayscale BMP file images: headers, a gray palette and bottom-up rows padded
// to a multiple of four bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t kBmpHeadersSize = 1078;

// The process-wide image buffer: headers and palette plus a pixel area of the program's
// own size. Every program defines it once, at file scope in one of its sources:
//   DEFINE_BMP_IMAGE_BUFFER(1000000);
// A program without it fails to link on "define_with_DEFINE_BMP_IMAGE_BUFFER::g_bmpImage".
namespace define_with_DEFINE_BMP_IMAGE_BUFFER
{
extern unsigned char g_bmpImage[];
extern const std::size_t g_bmpImageSize; // sizeof g_bmpImage
} // namespace define_with_DEFINE_BMP_IMAGE_BUFFER
using define_with_DEFINE_BMP_IMAGE_BUFFER::g_bmpImage;
using define_with_DEFINE_BMP_IMAGE_BUFFER::g_bmpImageSize;

#define DEFINE_BMP_IMAGE_BUFFER(pixelArea)                                                                             \
    unsigned char define_with_DEFINE_BMP_IMAGE_BUFFER::g_bmpImage[kBmpHeadersSize + (pixelArea)];                      \
    const std::size_t define_with_DEFINE_BMP_IMAGE_BUFFER::g_bmpImageSize =                                            \
        sizeof define_with_DEFINE_BMP_IMAGE_BUFFER::g_bmpImage

// Row stride S of an image `width` pixels wide: width rounded up to a multiple of 4.
std::size_t GrayBmpStride(int width) noexcept;

// Whether a width × height image from a pixel block of `pixelBytes` bytes can be built:
// width and height positive, the block at least width × height bytes, and the pixel
// area (stride × height) no larger than g_bmpImage's. Check it before working on the
// block in place (FlipRows) with sizes that came from outside.
bool GrayImageIsBuildable(std::size_t pixelBytes, int width, int height) noexcept;

// Whether a width × height image's pixel area (stride × height) fits a buffer's pixel area
// of `pixelArea` bytes, both sizes positive: what GrayImageIsBuildable asks of g_bmpImage.
bool GrayImageFitsPixelArea(int width, int height, std::size_t pixelArea) noexcept;

// Fills g_bmpImage with the headers, the palette and `height` rows of `width` bytes
// taken from `pixels` in the order given, each padded with zeros to the stride. False,
// with g_bmpImage untouched, when the image is not GrayImageIsBuildable.
bool BuildGrayBmp(const std::uint8_t* pixels, std::size_t pixelBytes, int width, int height) noexcept;

// bfSize of the image that g_bmpImage holds now (0 before the first one).
std::uint32_t GrayBmpFileSize() noexcept;

// The file variant of the image (19686 pixels per metre, 256 colours used) of a
// top-row-first pixel block, rows stored bottom row first. Empty when it cannot be
// built, by the same limits as BuildGrayBmp, or when memory runs out.
std::vector<std::uint8_t> MakeGrayBmpFile(const std::uint8_t* pixels, std::size_t pixelBytes, int width,
                                          int height) noexcept;

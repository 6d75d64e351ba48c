#include "tests/imaging/GdiTestSupport.h"

#include "imaging/Resize.h"

#include <cstring>
#include <random>

namespace
{
std::size_t PaddedRow(int width)
{
    return (std::size_t(3) * width + 3) / 4 * 4;
}

BITMAPINFO TopDown24(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The minus sign makes row 0 the top one; with a positive height GDI would take and give the
    // rows bottom first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
} // namespace

RgbImage RandomRgbImage(int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    RgbImage image(width, height);
    for (auto& b : image.bytes)
        b = static_cast<std::uint8_t>(rng());
    return image;
}

UniqueBitmap MakeScreenBitmap(const RgbImage& image)
{
    const WindowDc screen(nullptr);
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.get(), image.width, image.height));
    std::vector<std::uint8_t> rows(PaddedRow(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(rows.data() + y * PaddedRow(image.width), image.bytes.data() + std::size_t(3) * image.width * y,
                    std::size_t(3) * image.width);
    const BITMAPINFO info = TopDown24(image.width, image.height);
    // SetDIBits returns the number of rows it set, so a partial copy counts as a failure too.
    if (::SetDIBits(screen.get(), bitmap.get(), 0, image.height, rows.data(), &info, DIB_RGB_COLORS) != image.height)
        bitmap.reset();
    return bitmap;
}

RgbImage ReadBitmap(HBITMAP bitmap)
{
    BITMAP size{};
    if (::GetObjectW(bitmap, sizeof size, &size) != sizeof size)
        return {};
    const WindowDc screen(nullptr);
    std::vector<std::uint8_t> rows(PaddedRow(size.bmWidth) * size.bmHeight);
    BITMAPINFO info = TopDown24(size.bmWidth, size.bmHeight);
    if (::GetDIBits(screen.get(), bitmap, 0, size.bmHeight, rows.data(), &info, DIB_RGB_COLORS) != size.bmHeight)
        return {};
    RgbImage image(size.bmWidth, size.bmHeight);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.bytes.data() + std::size_t(3) * image.width * y, rows.data() + y * PaddedRow(image.width),
                    std::size_t(3) * image.width);
    return image;
}

RgbImage ResizedCopy(const RgbImage& image, int width, int height)
{
    PixelBuffer src{};
    if (!AllocPixelBuffer(std::uint16_t(image.width), std::uint16_t(image.height), src))
        return {};
    const UniquePixelBits srcBits(src.bits);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(src.bits + y * src.stride, image.bytes.data() + std::size_t(3) * image.width * y,
                    std::size_t(3) * image.width);
    PixelBuffer dst{};
    if (!ResizePixelBuffer(src, dst, std::uint16_t(width), std::uint16_t(height)))
        return {};
    const UniquePixelBits dstBits(dst.bits);
    RgbImage result(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(result.bytes.data() + std::size_t(3) * width * y, dst.bits + y * dst.stride,
                    std::size_t(3) * width);
    return result;
}

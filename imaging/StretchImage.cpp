/*
 * Scales a bitmap by way of two 24-bit pixel buffers. StretchBitmap makes the target first, reads
 * the source into one buffer, has ResizeBuffer produce the second and writes that into the target.
 * Reading and writing both describe their pixels through FillInfoHeader, so they agree on row
 * order and layout. A failure at any stage ends the work with null.
 */
#include "imaging/StretchImage.h"

#include "classlib/Handle.h"
#include "imaging/Resize.h"

#include <climits>

CStretchImage::~CStretchImage() = default;

bool CStretchImage::AllocBuffer(std::uint16_t width, std::uint16_t height, PixelBuffer& buffer) noexcept
{
    return AllocPixelBuffer(width, height, buffer);
}

SIZE CStretchImage::GetBitmapSize(HBITMAP bitmap) noexcept
{
    BITMAP info{};
    // GetObject returns the number of bytes it stored, so anything short of a whole BITMAP, such
    // as 0 for a bad handle, counts as unreadable.
    if (::GetObjectW(bitmap, sizeof info, &info) != sizeof info)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

void CStretchImage::FillInfoHeader(BITMAPINFOHEADER& header, short width, short height) noexcept
{
    header = BITMAPINFOHEADER{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height; // negative: rows run top to bottom
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = 0;
    header.biXPelsPerMeter = 1;
    header.biYPelsPerMeter = 1;
}

bool CStretchImage::BitmapToBuffer(HBITMAP bitmap, PixelBuffer& buffer) noexcept
{
    // Cleared first, so that the early returns below leave bits null.
    buffer = PixelBuffer{};
    const WindowDc screen(nullptr);
    const SIZE size = GetBitmapSize(bitmap);
    // The header takes the size as 16-bit signed values.
    if (!screen || size.cx <= 0 || size.cy <= 0 || size.cx > SHRT_MAX || size.cy > SHRT_MAX)
        return false;
    // The limits above keep these casts and the header's shorts exact: 32,767 fits, while 32,768
    // would turn negative as a short.
    if (!AllocBuffer(static_cast<std::uint16_t>(size.cx), static_cast<std::uint16_t>(size.cy), buffer))
        return false;
    // A bare header can stand in for a BITMAPINFO here, because 24-bit BI_RGB pixels have no
    // colour table after it.
    BITMAPINFOHEADER header;
    FillInfoHeader(header, static_cast<short>(buffer.width), static_cast<short>(buffer.height));
    // The result is the number of rows copied; fewer than the full height is a failure.
    if (::GetDIBits(screen.get(), bitmap, 0, buffer.height, buffer.bits, reinterpret_cast<BITMAPINFO*>(&header),
                    DIB_RGB_COLORS) != buffer.height)
    {
        std::free(buffer.bits);
        buffer.bits = nullptr;
        return false;
    }
    return true;
}

HBITMAP CStretchImage::CreateScreenBitmap(std::uint16_t width, std::uint16_t height) noexcept
{
    const WindowDc screen(nullptr);
    return screen ? ::CreateCompatibleBitmap(screen.get(), width, height) : nullptr;
}

bool CStretchImage::BufferToBitmap(const PixelBuffer& buffer, HBITMAP bitmap) noexcept
{
    const WindowDc screen(nullptr);
    if (!screen || !buffer.bits || buffer.width > SHRT_MAX || buffer.height > SHRT_MAX)
        return false;
    BITMAPINFOHEADER header;
    FillInfoHeader(header, static_cast<short>(buffer.width), static_cast<short>(buffer.height));
    return ::SetDIBits(screen.get(), bitmap, 0, buffer.height, buffer.bits,
                       reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS) == buffer.height;
}

bool CStretchImage::ResizeBuffer(const PixelBuffer& src, PixelBuffer& dst, std::uint16_t width,
                                 std::uint16_t height) noexcept
{
    return ResizePixelBuffer(src, dst, width, height);
}

HBITMAP CStretchImage::StretchBitmap(HBITMAP source, std::uint16_t width, std::uint16_t height) noexcept
{
    UniqueBitmap target(CreateScreenBitmap(width, height));
    if (!target)
        return nullptr;
    PixelBuffer src{};
    if (!BitmapToBuffer(source, src))
        return nullptr;
    // Takes ownership only after success, since BitmapToBuffer frees its own block when it fails.
    UniquePixelBits srcBits(src.bits);
    PixelBuffer dst{};
    if (!ResizeBuffer(src, dst, width, height))
        return nullptr;
    // The source pixels are no longer needed; a 4000 × 3000 image holds 36,000,000 bytes of them.
    srcBits.reset();
    const UniquePixelBits dstBits(dst.bits);
    if (!BufferToBitmap(dst, target.get()))
        return nullptr;
    // Gives up ownership, or the wrapper would delete the bitmap being returned.
    return target.release();
}

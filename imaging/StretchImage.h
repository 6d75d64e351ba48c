#pragma once
// Shrinks device bitmaps for the image preview: bitmap → 24-bit buffer → area-averaged
// smaller buffer → new screen-compatible bitmap. No state; every method works only on
// its arguments and takes and releases the screen's device context itself.
#include "imaging/PixelBuffer.h"

#include <windows.h>

#include <cstdint>

class CStretchImage
{
public:
    virtual ~CStretchImage();

    // Sets the size and stride and allocates `bits` (not cleared); false, bits null,
    // when the buffer cannot be had (see AllocPixelBuffer).
    bool AllocBuffer(std::uint16_t width, std::uint16_t height, PixelBuffer& buffer) noexcept;
    // bmWidth and bmHeight of the bitmap; 0 × 0 when it cannot be read.
    SIZE GetBitmapSize(HBITMAP bitmap) noexcept;
    // A 24-bit top-down DIB header for a buffer of width × height.
    void FillInfoHeader(BITMAPINFOHEADER& header, short width, short height) noexcept;
    // Allocates `buffer` from the bitmap's size and copies its pixels in. False, with
    // buffer.bits null, when the bitmap cannot be read or is too large for a buffer.
    bool BitmapToBuffer(HBITMAP bitmap, PixelBuffer& buffer) noexcept;
    // A new bitmap compatible with the screen, contents undefined; null on failure.
    HBITMAP CreateScreenBitmap(std::uint16_t width, std::uint16_t height) noexcept;
    // Copies the buffer's pixels into the existing bitmap; false when nothing was copied.
    bool BufferToBitmap(const PixelBuffer& buffer, HBITMAP bitmap) noexcept;
    // Area-averaging shrink (see ResizePixelBuffer).
    bool ResizeBuffer(const PixelBuffer& src, PixelBuffer& dst, std::uint16_t width, std::uint16_t height) noexcept;
    // A new bitmap of width × height holding the shrunken source, owned by the caller
    // (DeleteObject); null when it cannot be made. The source stays the caller's.
    HBITMAP StretchBitmap(HBITMAP source, std::uint16_t width, std::uint16_t height) noexcept;
};

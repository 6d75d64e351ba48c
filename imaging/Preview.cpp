#include "imaging/Preview.h"

#include "classlib/Handle.h"
#include "imaging/BmpLayout.h"
#include "imaging/GrayBmp.h"

#include <algorithm>
#include <cstring>

HBITMAP CreateBmpBitmap(HWND dialog, const unsigned char* image, std::size_t imageSize) noexcept
{
    if (!BmpImageIsComplete(image, imageSize))
        return nullptr;
    const WindowDc dc(dialog);
    if (!dc)
        return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(image + 14);
    DWORD offBits;
    std::memcpy(&offBits, image + 10, sizeof offBits); // bfOffBits, not 4-byte aligned
    return ::CreateDIBitmap(dc.get(), &info->bmiHeader, CBM_INIT, image + offBits, info, DIB_RGB_COLORS);
}

bool ShowPreview(HWND dialog, HWND imageStatic, CStretchImage& stretcher, int width, int height) noexcept
{
    if (width <= 0 || height <= 0)
        return false;
    UniqueBitmap full(CreateBmpBitmap(dialog, g_bmpImage, g_bmpImageSize));
    if (!full)
        return false;
    // Images narrower or lower than 4 pixels still get a preview of one pixel.
    const auto quarter = [](int size) { return static_cast<std::uint16_t>(std::clamp(size / 4, 1, 0xFFFF)); };
    UniqueBitmap preview(stretcher.StretchBitmap(full.get(), quarter(width), quarter(height)));
    full.reset();
    if (!preview)
        return false;

    const auto previous = reinterpret_cast<HBITMAP>(
        ::SendMessageW(imageStatic, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(preview.get())));
    if (previous)
        ::DeleteObject(previous);
    // The static owns the bitmap it shows; should it have kept a copy (or refused), ours is ours to delete.
    if (reinterpret_cast<HBITMAP>(::SendMessageW(imageStatic, STM_GETIMAGE, IMAGE_BITMAP, 0)) == preview.get())
        preview.release();
    ::SendMessageW(dialog, kPreviewShownMessage, 0, 0);
    return true;
}

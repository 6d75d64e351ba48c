#pragma once
// The quarter-size preview of the image held in g_bmpImage.
#include "imaging/PreviewMessage.h"
#include "imaging/StretchImage.h"

#include <windows.h>

#include <cstddef>

// A device bitmap made from a BMP file image in memory, owned by the caller; null when
// the image is not a complete BMP image or the bitmap cannot be made.
HBITMAP CreateBmpBitmap(HWND dialog, const unsigned char* image, std::size_t imageSize) noexcept;

// Shows g_bmpImage shrunk to a quarter of width × height (at least 1 × 1) in the image
// static, deletes the preview it replaces and notifies the dialog. False, with the
// static left as it was, when no preview could be made.
bool ShowPreview(HWND dialog, HWND imageStatic, CStretchImage& stretcher, int width, int height) noexcept;

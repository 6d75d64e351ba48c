#include "tests/harness/Screen.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"

#include <algorithm>

namespace harness
{

Pixels CaptureScreen(const RECT& area)
{
    Pixels pixels;
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    if (pixels.width <= 0 || pixels.height <= 0)
        throw HarnessError("empty capture rectangle");

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    WindowDc screen(nullptr);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    UniqueBitmap section(::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !section || !bits)
        throw HarnessError("cannot make a capture bitmap");
    {
        // GDI may batch the BitBlt, so the block flushes it and ends the selection before the bits
        // are read.
        SelectedObject selected(memory.get(), section.get());
        if (!::BitBlt(memory.get(), 0, 0, pixels.width, pixels.height, screen.get(), area.left, area.top, SRCCOPY))
            throw HarnessError("BitBlt from the screen failed");
        ::GdiFlush();
    }
    const auto* source = static_cast<const uint32_t*>(bits);
    pixels.rgb.assign(source, source + static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    // The top byte carries no colour in a 32-bit BI_RGB bitmap; clearing it lets pixels be
    // compared with a plain 0xRRGGBB.
    for (uint32_t& p : pixels.rgb)
        p &= 0xFFFFFF;
    return pixels;
}

std::optional<RECT> Bounds(const Pixels& pixels, uint32_t rgb)
{
    // Starts inside out, so the first match sets all four sides: a single pixel at (3, 2) gives
    // left 3, top 2, right 4, bottom 3. Any match makes right at least 1, so 0 means none.
    RECT box{pixels.width, pixels.height, 0, 0};
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.At(x, y) == rgb)
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
    if (box.right == 0)
        return std::nullopt;
    return box;
}

} // namespace harness

#pragma once
// Pixels of another program's window, read back from the screen (a foreign bitmap handle
// or window DC gives nothing under Wine; the screen DC does once the window has painted).
#include <windows.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace harness
{

struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, rows top to bottom

    uint32_t At(int x, int y) const
    {
        return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// The screen's pixels inside a rectangle in screen coordinates.
Pixels CaptureScreen(const RECT& area);
// The smallest rectangle holding every pixel of colour `rgb` (right and bottom exclusive);
// nothing when there is none.
std::optional<RECT> Bounds(const Pixels& pixels, uint32_t rgb);

} // namespace harness

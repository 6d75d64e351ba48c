#pragma once
// The pixel block of a swipe event's image text, and whether an image fits it.
#include <windows.h>

#include <oleauto.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

// The decoded image, one byte a pixel, top row first, zeros past the decoded pairs.
using SwipePixels = std::vector<std::uint8_t>;

// The block for an image text of `length` characters (converted to the system ANSI code
// page first): min(length, converted characters) bytes, zero-filled, the pairs that
// both hold decoded into its start. A truthful length gets exactly `length` bytes; a
// length beyond the text allocates nothing for what the text lacks. Nothing when the
// text is null or the length is not positive and even. Throws std::bad_alloc when the
// block cannot be allocated.
std::optional<SwipePixels> DecodeSwipePixels(BSTR image, long length);

// Whether a width × height image can be shown and saved from `pixels`: both sizes
// positive, no more than the block's bytes, and within the program's BMP image buffer.
bool SwipeImageFits(const SwipePixels& pixels, short width, short height) noexcept;

// A swipe event's image for its handler: calls `show(pixels)` with the block when the text
// has one. False when the block could not be allocated: the handler then drops the event
// without a log line.
template <class Show>
bool WithSwipePixels(BSTR image, long length, Show&& show)
{
    std::optional<SwipePixels> pixels;
    try
    {
        pixels = DecodeSwipePixels(image, length);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (pixels)
        show(*pixels);
    return true;
}

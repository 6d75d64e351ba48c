#pragma once
// The pixel block of a swipe event's image text, whether an image fits it, and a main
// dialog's handling of the event.
#include <windows.h>

#include <oleauto.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "classlib/Caught.h"
#include "classlib/String.h"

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

// A swipe event in a main dialog: nothing for step -1; otherwise the image's block goes to
// `show(pixels)` when the text has one, and the swipe line, `swipeFormat` with the step ("%d")
// and `qualityWord` ("%s"), is formatted in `line` and appended with `append`. When no block
// could be allocated the event is dropped without a log line (the debugger's output says so).
template <class C, class Show, class Append>
void HandleSwipeEvent(BSTR image, long length, short step, const C* swipeFormat, const C* qualityWord,
                      CStringT<C>& line, Show&& show, Append&& append)
{
    if (step == -1)
        return;
    std::optional<SwipePixels> pixels;
    try
    {
        pixels = DecodeSwipePixels(image, length);
    }
    catch (const std::bad_alloc&)
    {
        ReportCaught("swipe image");
        return;
    }
    if (pixels)
        show(*pixels);
    line.Format(swipeFormat, step, qualityWord);
    append(line);
}

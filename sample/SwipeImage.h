#pragma once
// The pixels of a swipe event's image text.
#include <windows.h>

#include <oleauto.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct SwipePixels
{
    std::vector<std::uint8_t> block; // the decoded bytes, top row first
    std::size_t decoded = 0;         // how many: min(length / 2, characters / 2)
};

// Decodes the image text (converted to the system ANSI code page first):
// min(length / 2, converted characters / 2) pixels. The block holds only what the text
// can fill, so a length far beyond the text allocates nothing for it. Nothing when the
// text is null or the length is not positive and even. Throws std::bad_alloc when the
// block cannot be allocated.
std::optional<SwipePixels> DecodeSwipeImage(BSTR image, long length);

// Whether a width × height image is a real image held in `decoded` bytes.
bool SwipeImageFits(short width, short height, std::size_t decoded) noexcept;

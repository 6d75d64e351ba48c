/*
 * Turns hex text into pixel bytes, two characters to a byte, and checks an image's stated size
 * against the bytes decoded.
 */
#include "sample/SwipeImage.h"

#include <algorithm>

#include "classlib/String.h"
#include "imaging/HexImage.h"

std::optional<SwipePixels> DecodeSwipeImage(BSTR image, long length)
{
    if (!image || length <= 0 || length % 2 != 0)
        return std::nullopt;
    const CStringA ansi = ToAnsi(std::wstring_view(image, ::SysStringLen(image)));
    SwipePixels pixels;
    const std::size_t characters = static_cast<std::size_t>(ansi.GetLength());
    // The shorter side wins: length 10 with 6 characters gives min(5, 3) = 3 pixels.
    pixels.decoded = std::min(static_cast<std::size_t>(length) / 2, characters / 2);
    pixels.block.assign(pixels.decoded, 0);
    HexToBytes(ansi.GetString(), characters, pixels.decoded, pixels.block.data());
    return pixels;
}

bool SwipeImageFits(short width, short height, std::size_t decoded) noexcept
{
    // The sign tests come first: a negative short cast to size_t would become huge.
    return width > 0 && height > 0 &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= decoded;
}

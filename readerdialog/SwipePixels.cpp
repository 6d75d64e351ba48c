#include "readerdialog/SwipePixels.h"

#include <algorithm>
#include <string_view>

#include "classlib/String.h"
#include "imaging/GrayBmp.h"
#include "imaging/HexImage.h"

namespace
{
// The block for `textLength` characters of `text`, see DecodeSwipePixels.
template <class Char> SwipePixels DecodeBlock(const Char* text, std::size_t textLength, long length)
{
    SwipePixels pixels(std::min(static_cast<std::size_t>(length), textLength), 0);
    HexToBytes(text, textLength, static_cast<std::size_t>(length) / 2, pixels.data());
    return pixels;
}
} // namespace

std::optional<SwipePixels> DecodeSwipePixels(BSTR image, long length)
{
    if (!image || length <= 0 || length % 2 != 0)
        return std::nullopt;
    const std::wstring_view text(image, ::SysStringLen(image));
    // Every ANSI code page keeps ASCII as it is, so an image text (hexadecimal digits) is
    // decoded as it stands; only a text with other characters is converted first, which
    // costs far more than the decoding.
    if (IsAsciiText(text.data(), text.size()))
        return DecodeBlock(text.data(), text.size(), length);
    const CStringA ansi = ToAnsi(text);
    return DecodeBlock(ansi.view().data(), ansi.view().size(), length);
}

bool SwipeImageFits(const SwipePixels& pixels, short width, short height) noexcept
{
    return GrayImageIsBuildable(pixels.size(), width, height);
}

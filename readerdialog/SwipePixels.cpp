#include "readerdialog/SwipePixels.h"

#include <algorithm>

#include "classlib/String.h"
#include "imaging/GrayBmp.h"
#include "imaging/HexImage.h"

std::optional<SwipePixels> DecodeSwipePixels(BSTR image, long length)
{
    if (!image || length <= 0 || length % 2 != 0)
        return std::nullopt;
    const CStringA ansi = ToAnsi(std::wstring_view(image, ::SysStringLen(image)));
    const std::size_t characters = static_cast<std::size_t>(ansi.GetLength());
    SwipePixels pixels(std::min(static_cast<std::size_t>(length), characters), 0);
    HexToBytes(ansi.GetString(), characters, static_cast<std::size_t>(length) / 2, pixels.data());
    return pixels;
}

bool SwipeImageFits(const SwipePixels& pixels, short width, short height) noexcept
{
    return GrayImageIsBuildable(pixels.size(), width, height);
}

#include "readerdialog/SwipePixels.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "classlib/String.h"
#include "imaging/GrayBmp.h"
#include "imaging/HexImage.h"

namespace
{
// The text in the system ANSI code page. Every ANSI code page keeps ASCII as it is, so an
// image text (hexadecimal digits) is narrowed directly; only a text with other characters
// takes the conversion, which costs far more than the decoding.
std::string AnsiText(std::wstring_view text)
{
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; }))
        return std::string(text.begin(), text.end());
    const CStringA ansi = ToAnsi(text);
    return std::string(ansi.view());
}
} // namespace

std::optional<SwipePixels> DecodeSwipePixels(BSTR image, long length)
{
    if (!image || length <= 0 || length % 2 != 0)
        return std::nullopt;
    const std::string ansi = AnsiText(std::wstring_view(image, ::SysStringLen(image)));
    SwipePixels pixels(std::min(static_cast<std::size_t>(length), ansi.size()), 0);
    HexToBytes(ansi.data(), ansi.size(), static_cast<std::size_t>(length) / 2, pixels.data());
    return pixels;
}

bool SwipeImageFits(const SwipePixels& pixels, short width, short height) noexcept
{
    return GrayImageIsBuildable(pixels.size(), width, height);
}

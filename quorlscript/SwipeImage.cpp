#include "quorlscript/SwipeImage.h"
#include "quorlscript/FingerprintImage.h"
#include "quorlscript/Utf.h"
#include "imaging/HexImage.h"

#include <algorithm>

namespace quorlscript
{

namespace
{

std::u16string HexText(const std::vector<uint8_t>& pixels)
{
    std::string digits;
    digits.reserve(pixels.size() * 2);
    for (const uint8_t pixel : pixels)
        AppendHexByte(digits, pixel);
    return std::u16string(digits.begin(), digits.end());
}

size_t PixelCount(const Swipe& swipe, size_t maxPixels)
{
    if (swipe.width <= 0 || swipe.height <= 0)
        return 0;
    // Widened before multiplying, since 100000 x 100000 overflows 32 bits. Sizes of zero or less
    // were turned away above and give an empty text, not a null one.
    const uint64_t total = static_cast<uint64_t>(swipe.width) * static_cast<uint64_t>(swipe.height);
    return static_cast<size_t>(std::min<uint64_t>(total, maxPixels));
}

} // namespace

std::optional<std::u16string> SwipeImageText(const Swipe& swipe, size_t maxPixels)
{
    switch (swipe.image.kind)
    {
    case ImageKind::Null:
        return std::nullopt;
    case ImageKind::Hex:
        return Utf8ToUtf16(swipe.image.text);
    case ImageKind::Fill:
        return HexText(std::vector<uint8_t>(PixelCount(swipe, maxPixels), swipe.image.fill));
    case ImageKind::Generated:
        break;
    }
    return HexText(GenerateFingerprint(swipe.width, swipe.height, swipe.image.seed, maxPixels));
}

} // namespace quorlscript

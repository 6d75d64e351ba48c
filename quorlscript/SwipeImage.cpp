#include "quorlscript/SwipeImage.h"
#include "quorlscript/FingerprintImage.h"
#include "quorlscript/Utf.h"

#include <algorithm>

namespace quorlscript
{

namespace
{

std::u16string HexText(const std::vector<uint8_t>& pixels)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text(pixels.size() * 2, u'0');
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        text[2 * i] = kDigits[pixels[i] >> 4];
        text[2 * i + 1] = kDigits[pixels[i] & 0x0F];
    }
    return text;
}

size_t PixelCount(const Swipe& swipe, size_t maxPixels)
{
    if (swipe.width <= 0 || swipe.height <= 0)
        return 0;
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

#include "recorder/Redactor.h"
#include "quorlscript/FingerprintImage.h"
#include "quorlscript/SwipeImage.h"

namespace recorder
{

namespace
{

// splitmix64: a stream of well-mixed numbers from one seed.
uint64_t Next(uint64_t& state) noexcept
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::u16string Characters(size_t length, uint64_t seed, std::u16string_view alphabet)
{
    std::u16string out(length, u'0');
    for (char16_t& c : out)
        c = alphabet[Next(seed) % alphabet.size()];
    return out;
}

constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
constexpr std::u16string_view kTextCharacters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

uint64_t Redactor::Seed(std::u16string_view text, uint64_t kind) const noexcept
{
    // FNV-1a over the key, the kind of data and the text.
    uint64_t hash = 0xCBF29CE484222325ull;
    const auto mix = [&](uint64_t value) {
        for (int i = 0; i < 8; ++i, value >>= 8)
            hash = (hash ^ (value & 0xFF)) * 0x100000001B3ull;
    };
    mix(m_key);
    mix(kind);
    for (char16_t c : text)
        mix(c);
    return hash;
}

std::u16string Redactor::Text(std::u16string_view text) const
{
    uint64_t seed = Seed(text, 1);
    std::u16string out = Characters(text.size(), seed, kTextCharacters);
    // A short text could come out as itself by chance.
    while (!text.empty() && out == text)
        out = Characters(text.size(), ++seed, kTextCharacters);
    return out;
}

std::u16string Redactor::Image(std::u16string_view text, int32_t width, int32_t height) const
{
    const uint64_t seed = Seed(text, 2);
    const bool whole = width > 0 && height > 0 &&
                       static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 2 == text.size() &&
                       text.size() <= 2 * quorlscript::kMaxGeneratedPixels;
    if (!whole)
        return Characters(text.size(), seed, kHexDigits);
    quorlscript::Swipe swipe;
    swipe.width = width;
    swipe.height = height;
    swipe.image.seed = static_cast<uint32_t>(seed ^ (seed >> 32));
    std::u16string out = quorlscript::SwipeImageText(swipe).value_or(std::u16string());
    // A generated image equal to the original would give the original away.
    if (out == text)
        out = Characters(text.size(), seed, kHexDigits);
    return out;
}

} // namespace recorder

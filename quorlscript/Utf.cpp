#include "quorlscript/Utf.h"

namespace quorlscript
{

namespace
{

// The one UTF-8 decoding step under both policies. The lead byte gives the length and the
// range its first continuation byte must lie in; the narrowed ranges are what rule out
// overlong forms, values beyond U+10FFFF and (unless accepted) encoded surrogates.
// Returns the length of the well-formed sequence at text[at] with its value, or, for an
// ill-formed one, the length of its longest valid prefix (at least one byte) with `wellFormed`
// false.
std::size_t Decode(std::string_view text, std::size_t at, bool acceptSurrogates, char32_t& value,
                   bool& wellFormed) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(at);
    wellFormed = true;
    value = lead;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED && !acceptSurrogates ? 0x9F : high;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    wellFormed = false;
    if (length == 0)
        return 1;
    char32_t decoded = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
    {
        const unsigned next = at + k < text.size() ? byte(at + k) : 0;
        if (next < (k == 1 ? low : 0x80u) || next > (k == 1 ? high : 0xBFu))
            return k;
        decoded = decoded << 6 | (next & 0x3F);
    }
    wellFormed = true;
    value = decoded;
    return length;
}

} // namespace

std::size_t NextCharacterReplacing(std::string_view text, std::size_t at, char32_t& codePoint) noexcept
{
    bool wellFormed = false;
    const std::size_t length = Decode(text, at, false, codePoint, wellFormed);
    if (!wellFormed)
        codePoint = kReplacementCharacter;
    return length;
}

std::size_t NextCharacterLenient(std::string_view text, std::size_t at, char32_t& codePoint) noexcept
{
    bool wellFormed = false;
    const std::size_t length = Decode(text, at, true, codePoint, wellFormed);
    if (wellFormed)
        return length;
    codePoint = static_cast<unsigned char>(text[at]);
    return 1;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();)
    {
        char32_t cp = 0;
        i += NextCharacterLenient(utf8, i, cp);
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    const auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80)
    {
        put(cp);
    }
    else if (cp < 0x800)
    {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
    else
    {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

namespace
{

std::string FromUtf16(std::u16string_view utf16, bool keepUnpaired)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i)
    {
        char32_t cp = utf16[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF && !keepUnpaired)
            cp = 0xFFFD;
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    return FromUtf16(utf16, false);
}
std::string Utf16ToUtf8Lossless(std::u16string_view utf16)
{
    return FromUtf16(utf16, true);
}

} // namespace quorlscript

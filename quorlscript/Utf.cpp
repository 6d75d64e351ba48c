#include "quorlscript/Utf.h"

namespace quorlscript
{

namespace
{

// Length and value of the sequence at text[i], or 0 when it is not a valid one.
size_t DecodeSequence(std::string_view text, size_t i, char32_t& cp)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    }
    else
    {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return cp >= min && cp <= 0x10FFFF ? length : 0;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();)
    {
        char32_t cp = static_cast<unsigned char>(utf8[i]);
        size_t length = 1;
        char32_t decoded = 0;
        if (cp >= 0x80)
        {
            if (const size_t n = DecodeSequence(utf8, i, decoded))
            {
                length = n;
                cp = decoded;
            }
        }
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
        i += length;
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

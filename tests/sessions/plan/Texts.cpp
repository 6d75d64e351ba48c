#include "tests/sessions/plan/Texts.h"
#include "quorlscript/Script.h"
#include "quorlscript/Utf.h"

#include <span>
#include <string_view>

namespace sessions
{

namespace
{

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Printable ASCII that a quoted token must escape or that a parser might stumble on.
constexpr std::string_view kPunctuation = " \"\\=#,;:'`{}-+.%";
// Common Chinese characters: all in GB2312, so in code page 936.
constexpr std::u32string_view kChinese =
    U"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工"
    U"指纹模板特征设备读卡器测试数据文本失败成功打开关闭";
// Beyond the Basic Multilingual Plane: surrogate pairs in UTF-16.
constexpr char32_t kAstral[] = {0x1F600, 0x1F64F, 0x20000, 0x2A6D6, 0x1D11E, 0x10FFFF};
// Outside ASCII and Chinese: Latin-1, Greek, Cyrillic, Arabic, a combining mark, the BOM.
constexpr char32_t kOtherScripts[] = {0xE9, 0xFF, 0x3A9, 0x416, 0x627, 0x301, 0xFEFF, 0xFFFD};
constexpr std::string_view kControls[] = {"\r\n", "\n", "\t", "\r", "\x01", "\x7F"};
// What only a component sends: bytes that start no UTF-8 sequence, an encoded lone surrogate.
constexpr std::string_view kBroken[] = {"\xFF", "\x80", "\xC3", "\xED\xA0\x80", "\xED\xBF\xBF"};

std::string Utf8(char32_t codePoint)
{
    std::string out;
    quorlscript::AppendUtf8(out, codePoint);
    return out;
}

std::string Letters(Random& random, int count, std::string_view from)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += from[random.Below(from.size())];
    return out;
}

std::string Chinese(Random& random, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += Utf8(kChinese[random.Below(kChinese.size())]);
    return out;
}

// One piece of a mixed text, from what the alphabet allows.
std::string Piece(Random& random, Alphabet alphabet)
{
    const int kinds = alphabet == Alphabet::Cp936 ? 4 : alphabet == Alphabet::Unicode ? 6 : 7;
    switch (random.Below(static_cast<std::uint64_t>(kinds)))
    {
    case 0:
        return Letters(random, random.Between(1, 8), kLetters);
    case 1:
        return Chinese(random, random.Between(1, 4));
    case 2:
        return Letters(random, 1, kPunctuation);
    case 3:
        return alphabet == Alphabet::Cp936 ? std::string("\r\n") : std::string(random.Pick(kControls));
    case 4:
        return Utf8(random.Pick(kAstral));
    case 5:
        return Utf8(random.Pick(kOtherScripts));
    default:
        return std::string(random.Pick(kBroken));
    }
}

struct TextKind
{
    int weight;
    std::string (*make)(Random&, Alphabet);
};

constexpr TextKind kTextKinds[] = {
    {30, [](Random& r, Alphabet) { return Letters(r, r.Between(1, 16), kLetters); }},
    {8, [](Random&, Alphabet) { return std::string(); }},
    {8, [](Random& r, Alphabet) { return LongText(r, 200, 900, r.Percent(50)); }},
    {12, [](Random& r, Alphabet) { return Chinese(r, r.Between(1, 20)); }},
    {22,
     [](Random& r, Alphabet a) {
         std::string out;
         for (int pieces = r.Between(2, 6); pieces > 0; --pieces)
             out += Piece(r, a);
         return out;
     }},
    {4, [](Random&, Alphabet) { return std::string("null"); }}, // the text, not a null string
    {4, [](Random& r, Alphabet) { return std::to_string(r.Between(-40000, 70000)); }},
};

// The length of the valid UTF-8 sequence at text[i] (not an encoded surrogate); 0 for none.
size_t SequenceLength(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const auto continues = [&](size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    const unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        const bool second = lead == 0xE0   ? continues(i + 1, 0xA0)
                            : lead == 0xED ? continues(i + 1, 0x80, 0x9F)
                                           : continues(i + 1);
        return second && continues(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        const bool second = lead == 0xF0   ? continues(i + 1, 0x90)
                            : lead == 0xF4 ? continues(i + 1, 0x80, 0x8F)
                                           : continues(i + 1);
        return second && continues(i + 2) && continues(i + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::string QuoteText(std::string_view text)
{
    // The language's own quoting escapes quotes, controls and encoded surrogates and leaves
    // other bytes as they are: what is left that is not UTF-8 is escaped here.
    const std::string quoted = quorlscript::ScenarioQuote(text);
    std::string out;
    for (size_t i = 0; i < quoted.size();)
    {
        if (const size_t length = SequenceLength(quoted, i))
        {
            out.append(quoted, i, length);
            i += length;
            continue;
        }
        static constexpr char kHexDigits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(quoted[i++]);
        out += "\\x";
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 15];
    }
    return out;
}

std::string RandomText(Random& random, Alphabet alphabet)
{
    return random.Weighted(kTextKinds).make(random, alphabet);
}

std::string LongText(Random& random, int minChars, int maxChars, bool chinese)
{
    std::string out;
    for (int left = random.Between(minChars, maxChars); left > 0; --left)
        out += chinese && random.Percent(10) ? Chinese(random, 1) : Letters(random, 1, kLetters);
    return out;
}

bool InCp936Alphabet(const std::string& utf8)
{
    for (char16_t unit : quorlscript::Utf8ToUtf16(utf8))
    {
        const bool ascii = unit < 0x80 && unit != 0x7F && (unit >= 0x20 || unit == '\r' || unit == '\n');
        if (!ascii && kChinese.find(unit) == std::u32string_view::npos)
            return false;
    }
    return true;
}

} // namespace sessions

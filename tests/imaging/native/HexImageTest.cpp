#include "imaging/HexImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
// The byte of one pair by the rule, character by character: a character that is not a
// capital hex digit ends the pair with the value reached.
template <class Char> int ExpectedByte(Char first, Char second)
{
    const auto value = [](Char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    const int high = value(first), low = value(second);
    return high < 0 ? 0 : low < 0 ? high : high * 16 + low;
}
} // namespace

TEST(HexToBytesTest, StopsAPairAtTheFirstCharacterThatIsNotACapitalHexDigit)
{
    const std::string text = "0A1fZ9";
    std::uint8_t out[3] = {0xEE, 0xEE, 0xEE};
    HexToBytes(text.data(), text.size(), 3, out);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0x01); // the lower-case f ends its pair after the 1
    EXPECT_EQ(out[2], 0x00); // the Z ends its pair at once
}

TEST(HexToBytesTest, CharactersJustOutsideTheDigitRangesEndThePair)
{
    for (const char c : std::string("/:@G`ag\x80\xFF"))
    {
        const std::string text = std::string("7") + c + c + "7";
        std::uint8_t out[2] = {0xEE, 0xEE};
        HexToBytes(text.data(), text.size(), 2, out);
        EXPECT_EQ(out[0], 0x07) << "second character " << int(static_cast<unsigned char>(c));
        EXPECT_EQ(out[1], 0x00) << "first character " << int(static_cast<unsigned char>(c));
    }
}

// Each of `strays` at every position of a sixteen-pair group, among digits of every value,
// must end its pair exactly as in a short text (long texts are decoded many pairs at a time).
template <class Char> void ExpectStraysEndTheirPairAnywhereInALongText(const std::vector<Char>& strays)
{
    const std::string digits = "0123456789ABCDEF";
    constexpr std::size_t kGroup = 32; // characters of sixteen pairs
    for (const Char c : strays)
        for (std::size_t position = 0; position < kGroup; ++position)
        {
            // Three groups, the middle one holding the character; the digits around it
            // run through every value, the boundary ones 0, 9, A and F among them.
            std::basic_string<Char> text(3 * kGroup, '0');
            for (std::size_t i = 0; i < text.size(); ++i)
                text[i] = static_cast<Char>(digits[(i * 7 + position) % 16]);
            text[kGroup + position] = c;
            std::vector<std::uint8_t> out(text.size() / 2 + 1, 0xEE);
            HexToBytes(text.data(), text.size(), text.size() / 2, out.data());
            for (std::size_t i = 0; i < text.size() / 2; ++i)
                ASSERT_EQ(out[i], ExpectedByte(text[2 * i], text[2 * i + 1]))
                    << "character " << std::hex << static_cast<std::uint32_t>(c) << std::dec << " at position "
                    << position << " of the group, byte " << i;
            EXPECT_EQ(out.back(), 0xEE);
        }
}

TEST(HexToBytesTest, CharactersJustOutsideTheDigitRangesEndThePairAnywhereInALongText)
{
    ExpectStraysEndTheirPairAnywhereInALongText<char>({'/', ':', '@', 'G', '`', 'g'});
}

// Wide texts are taken unit by unit: a unit beyond one byte is no digit, also when its low
// byte is one ('0' + 0x100, 'F' + 0x100, the full-width digits), nor is one from 0x80 on.
TEST(HexToBytesTest, WideUnitsBeyondAsciiEndThePairAnywhereInALongText)
{
    const std::vector<std::uint32_t> units = {'/',   ':',   '@',    'G',    0x80,   0xB0,   0xFF,
                                              0x130, 0x146, 0x7F39, 0x8030, 0xFF10, 0xFF21, 0xFFFF};
    ExpectStraysEndTheirPairAnywhereInALongText(std::vector<char16_t>(units.begin(), units.end()));
    ExpectStraysEndTheirPairAnywhereInALongText(std::vector<wchar_t>(units.begin(), units.end()));
}

TEST(HexToBytesTest, DecodesEveryByteValueAsPrintedInCapitals)
{
    std::string text;
    for (int i = 0; i < 256; ++i)
    {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", i);
        text += pair;
    }
    std::vector<std::uint8_t> out(256);
    HexToBytes(text.data(), text.size(), out.size(), out.data());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(out[i], i) << text.substr(2 * i, 2);
}

TEST(HexToBytesTest, DecodesNoMorePairsThanTheTextHolds)
{
    struct Case
    {
        const char* text;
        std::size_t length;
        std::size_t count;
        std::size_t decoded;
    };
    for (const Case c : {Case{"1122", 4, 8, 2},
                         {"11223", 5, 8, 2},
                         {"1122", 4, 1, 1},
                         {"", 0, 4, 0},
                         {"1", 1, 4, 0},
                         {"112233", 3, 3, 1}})
    {
        std::vector<std::uint8_t> out(c.count + 1, 0xEE);
        HexToBytes(c.text, c.length, c.count, out.data());
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i], i < c.decoded ? 0x11 * (i + 1) : 0xEE)
                << "\"" << c.text << "\" length " << c.length << " count " << c.count << " byte " << i;
    }
}

TEST(HexToBytesTest, NullTextDecodesNothing)
{
    std::uint8_t out[2] = {0xEE, 0xEE};
    HexToBytes(static_cast<const char*>(nullptr), 4, 2, out);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(out[1], 0xEE);
}

// Long texts are decoded many pairs at a time; every pair must still end at its own
// first non-digit, wherever in the text it stands, and nothing past the count is written.
template <class Char> void ExpectLongTextsWithStraysDecodePairByPair(const std::basic_string<Char>& strays)
{
    const std::string digits = "0123456789ABCDEF";
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round)
    {
        std::basic_string<Char> text(rng() % 200, '0');
        for (Char& c : text)
            c = static_cast<Char>(digits[rng() % 16]);
        // From none to many strays, so that whole runs of pairs are clean or not.
        const std::size_t strayCount = round % 4 == 0 ? 0 : rng() % (1 + text.size() / (round % 4 == 1 ? 40 : 3));
        for (std::size_t i = 0; i < strayCount && !text.empty(); ++i)
            text[rng() % text.size()] = strays[rng() % strays.size()];
        const std::size_t count = rng() % (text.size() / 2 + 3);
        std::vector<std::uint8_t> out(count + 1, 0xEE);
        HexToBytes(text.data(), text.size(), count, out.data());
        const std::size_t decoded = std::min(count, text.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], i < decoded ? ExpectedByte(text[2 * i], text[2 * i + 1]) : 0xEE)
                << "round " << round << ", byte " << i << " of " << decoded;
    }
}

TEST(HexToBytesTest, LongTextsWithStrayCharactersDecodePairByPair)
{
    ExpectLongTextsWithStraysDecodePairByPair(std::string("/:;@GZa`fz \x7F\x80\xB0\xFF", 15) + '\0');
    ExpectLongTextsWithStraysDecodePairByPair(
        std::u16string(u"/:;@GZa`fz \x7F\x80\xFF\u0130\u0146\u8030\uFF10\uFFFF", 19) + u'\0');
}

// A unit beyond ASCII anywhere in texts of every length up to a few groups of eight units,
// the first and last of them among those positions, makes the text not ASCII.
TEST(IsAsciiTextTest, AnyUnitFrom0x80OnAnywhereMakesTheTextNotAscii)
{
    for (std::size_t length = 0; length <= 40; ++length)
    {
        std::u16string text(length, u'F');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char16_t>(i % 0x80);
        ASSERT_TRUE(IsAsciiText(text.data(), text.size())) << "length " << length;
        for (std::size_t position = 0; position < length; ++position)
            for (const char16_t unit : {u'\x80', u'\xFF', u'\u0100', u'\u0130', u'\u8000', u'\uFFFF'})
            {
                std::u16string stray = text;
                stray[position] = unit;
                ASSERT_FALSE(IsAsciiText(stray.data(), stray.size()))
                    << "unit " << std::hex << unsigned(unit) << std::dec << " at " << position << " of " << length;
                const std::wstring wide(stray.begin(), stray.end());
                ASSERT_FALSE(IsAsciiText(wide.data(), wide.size()))
                    << "unit " << std::hex << unsigned(unit) << std::dec << " at " << position << " of " << length;
            }
    }
}

// The digits the programs decode are the ones the checker accepts and the tools write.
TEST(HexDigitValueTest, CapitalsAndDigitsOnly)
{
    const struct
    {
        char32_t c;
        int value;
    } cases[] = {{U'0', 0},  {U'9', 9},  {U'A', 10}, {U'F', 15}, {U'a', -1},      {U'f', -1},      {U'G', -1},
                 {U'/', -1}, {U':', -1}, {U'@', -1}, {U' ', -1}, {U'\u0660', -1}, {U'\uFF21', -1}, {0x130, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HexDigitValue(c.c), c.value) << static_cast<unsigned>(c.c);
}

TEST(HexDigitValueTest, WrittenBytesDecodeBackThroughTheProgramsDecoder)
{
    std::string text;
    for (int byte = 0; byte < 256; ++byte)
        AppendHexByte(text, static_cast<std::uint8_t>(byte));
    EXPECT_EQ(text.substr(0, 6), "000102");
    EXPECT_EQ(text.substr(2 * 0xAB, 2), "AB");
    std::vector<std::uint8_t> bytes(256);
    HexToBytes(text.data(), text.size(), bytes.size(), bytes.data());
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(bytes[static_cast<std::size_t>(byte)], byte);
}

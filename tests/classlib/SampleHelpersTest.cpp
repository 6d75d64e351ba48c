// The sample program's own helpers: sensor index, quality words, swipe image decoding.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <vector>

#include "classlib/Bstr.h"
#include "sample/Quality.h"
#include "sample/SensorIndex.h"
#include "sample/SwipeImage.h"

namespace
{
// Checks four functions with tables of inputs and expected results: ParseSensorIndex, QualityWord,
// DecodeSwipeImage and SwipeImageFits. Each is called on its own, without shared state. The tables
// lean on the edges: missing text, signs, overflow, odd lengths and sizes whose product only looks
// valid.
TEST(SensorIndex, DecimalTextKeepsTheLow16Bits)
{
    struct Case
    {
        const wchar_t* text;
        short index;
    };
    // Parsing skips leading white space, takes one sign and stops at the first character that is
    // no digit; no digits give 0. The result wraps as a 16-bit number: 40000 - 65536 = -25536, and
    // -40000 + 65536 = 25536.
    const Case cases[] = {
        {L"", 0},
        {L"0", 0},
        {L"1", 1},
        {L"  12", 12},
        {L"\t\r\n 3", 3},
        {L"+7", 7},
        {L"-3", -3},
        {L"12abc", 12},
        {L"abc", 0},
        {L"-", 0},
        {L" - 5", 0},
        {L"65537", 1},
        {L"40000", -25536},
        {L"-40000", 25536},
        {L"4294967297", 1},                 // above 32 bits
        {L"99999999999999999999", -1},      // 99999999999999999999 mod 65536 = 65535
        {L"123456789012345678901234", -20494}, // far above 64 bits: mod 65536 = 45042
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSensorIndex(c.text), c.index) << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
    EXPECT_EQ(ParseSensorIndex(nullptr), 0);
}

TEST(Quality, WordsByCode)
{
    struct Case
    {
        short code;
        const wchar_t* word;
    };
    // Only 0, 2, 3, 4 and 15 have words of their own here; the neighbours 1, 5, 14 and 16 and the
    // negative codes share the general one.
    const Case cases[] = {
        {0, L"刷的不错"},     {2, L"图像点数太少"}, {3, L"太快"},         {4, L"太慢"},
        {15, L"图像质量太差"}, {1, L"其它质量问题"}, {5, L"其它质量问题"}, {14, L"其它质量问题"},
        {16, L"其它质量问题"}, {-1, L"其它质量问题"}, {-32768, L"其它质量问题"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(QualityWord(c.code), c.word) << "code " << c.code;
}

TEST(SwipeImage, NoImageWithoutTextOrWithABadLength)
{
    const CComBSTR text(L"0A01FF");
    EXPECT_FALSE(DecodeSwipeImage(nullptr, 6));
    // The length counts hex digits, two to a byte, so zero, negative and odd values give no image
    // even with good text.
    for (const long length : {0L, -2L, 5L, 1L})
        EXPECT_FALSE(DecodeSwipeImage(text, length)) << "length " << length;
}

TEST(SwipeImage, DecodesNoMorePairsThanTheTextHolds)
{
    struct Case
    {
        const wchar_t* text;
        long length;
        std::size_t decoded;
        std::vector<std::uint8_t> block;
    };
    // The smaller of length and text length, halved, gives the bytes: 10 against 6 digits makes 3.
    // An empty text with a valid length is still a result, with no bytes. In the last row 1f stops
    // after the 1 and gives 0x01, and Z9 gives 0x00.
    const Case cases[] = {
        {L"0A01FF", 6, 3, {0x0A, 0x01, 0xFF}},
        {L"0A01FF", 10, 3, {0x0A, 0x01, 0xFF}},         // length beyond the text
        {L"0A01FF", 2147483646, 3, {0x0A, 0x01, 0xFF}}, // nothing allocated for what the text lacks
        {L"0A01FF", 2, 1, {0x0A}},                      // length shorter than the text
        {L"0A01F", 6, 2, {0x0A, 0x01}},                 // odd text: the last digit is no pair
        {L"", 4, 0, {}},
        {L"0A1fZ9", 6, 3, {0x0A, 0x01, 0x00}}, // lower case and other characters end a pair
    };
    for (const Case& c : cases)
    {
        const CComBSTR text{std::wstring_view(c.text)};
        const auto pixels = DecodeSwipeImage(text, c.length);
        ASSERT_TRUE(pixels) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(pixels->decoded, c.decoded) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(pixels->block, c.block) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(SwipeImage, FitsOnlyPositiveSizesWithinTheDecodedPixels)
{
    struct Case
    {
        short width, height;
        std::size_t decoded;
        bool fits;
    };
    // 256 x 360 needs 92160 pixels, so one fewer fails. -256 x -360 has the same product, which is
    // why each side must be positive by itself.
    const Case cases[] = {
        {256, 360, 92160, true}, {256, 360, 92159, false}, {0, 10, 100, false},     {10, 0, 100, false},
        {-1, 10, 100, false},    {10, -10, 100, false},    {-256, -360, 92160, false}, {1, 1, 1, true},
        {32767, 32767, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeImageFits(c.width, c.height, c.decoded), c.fits)
            << c.width << "x" << c.height << " in " << c.decoded;
}
} // namespace

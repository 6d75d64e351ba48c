// The pixel block of a swipe event and the images that fit it, against the test
// program's BMP image buffer (300,000 bytes of pixel area).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/Bstr.h"
#include "imaging/GrayBmp.h"
#include "readerdialog/SwipePixels.h"

DEFINE_BMP_IMAGE_BUFFER(300000);

namespace
{
TEST(SwipePixels, NoBlockWithoutTextOrWithABadLength)
{
    const CComBSTR text(L"0A01FF");
    EXPECT_FALSE(DecodeSwipePixels(nullptr, 6));
    for (const long length : {0L, -2L, 5L, 1L})
        EXPECT_FALSE(DecodeSwipePixels(text, length)) << "length " << length;
}

TEST(SwipePixels, BlockIsTheSmallerOfLengthAndTextWithThePairsBothHoldDecoded)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        long length;
        std::vector<std::uint8_t> block;
    };
    const Case cases[] = {
        {"truthful length", L"0A01FF", 6, {0x0A, 0x01, 0xFF, 0, 0, 0}},
        {"length beyond the text", L"0A01FF", 10, {0x0A, 0x01, 0xFF, 0, 0, 0}},
        {"lying length: nothing beyond the text", L"0A01FF", 2147483646, {0x0A, 0x01, 0xFF, 0, 0, 0}},
        {"length counting pixels", L"0A01FF11", 4, {0x0A, 0x01, 0, 0}},
        {"length shorter than one pair", L"0A01FF", 2, {0x0A, 0}},
        {"odd text: the last digit is no pair", L"0A01F", 6, {0x0A, 0x01, 0, 0, 0}},
        {"empty text", L"", 4, {}},
        {"lower case and other characters end a pair", L"0A1fZ9", 6, {0x0A, 0x01, 0x00, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const CComBSTR text{std::wstring_view(c.text)};
        const auto pixels = DecodeSwipePixels(text, c.length);
        ASSERT_TRUE(pixels) << c.name;
        EXPECT_EQ(*pixels, c.block) << c.name;
    }
}

// The text is counted and decoded as the system's ANSI code page holds it: a Chinese character
// is two bytes (one pair) there, a character the code page lacks one ("?").
TEST(SwipePixels, TextBeyondAsciiIsTakenInTheAnsiCodePage)
{
    if (::GetACP() != 936)
        GTEST_SKIP() << "written for code page 936, not " << ::GetACP();
    const CComBSTR chinese{std::wstring_view(L"0A\u4E2DFF")};
    EXPECT_EQ(DecodeSwipePixels(chinese, 6), (SwipePixels{0x0A, 0x00, 0xFF, 0, 0, 0}));
    const CComBSTR hangul{std::wstring_view(L"0A\uD55CFF")};
    EXPECT_EQ(DecodeSwipePixels(hangul, 6), (SwipePixels{0x0A, 0x00, 0, 0, 0}));
}

TEST(SwipePixels, FitsOnlyPositiveSizesWithinTheBlockAndTheBmpBuffer)
{
    struct Case
    {
        short width, height;
        std::size_t blockBytes;
        bool fits;
    };
    const Case cases[] = {
        {256, 360, 92160, true},    {256, 360, 92159, false}, {0, 10, 100, false},
        {10, 0, 100, false},        {-1, 10, 100, false},     {10, -10, 100, false},
        {-256, -360, 92160, false}, {1, 1, 1, true},          {32767, 32767, 100, false},
        {600, 500, 300000, true},   {599, 500, 300000, true}, {601, 500, 400000, false}, // rows padded to 604
        {600, 501, 400000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeImageFits(SwipePixels(c.blockBytes), c.width, c.height), c.fits)
            << c.width << "x" << c.height << " in " << c.blockBytes;
}

// A component that counts pixels instead of characters: the block holds the whole image,
// the text's first half decoded into its upper half and the lower half black.
TEST(SwipePixels, PixelCountingLengthFitsWithTheLowerHalfBlack)
{
    const short width = 16, height = 16;
    std::wstring text;
    for (int i = 0; i < width * height; ++i)
        text += L"7F";
    const auto pixels = DecodeSwipePixels(CComBSTR(text), width * height);
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(SwipeImageFits(*pixels, width, height));
    std::vector<std::uint8_t> expected(width * height, 0);
    std::fill(expected.begin(), expected.begin() + width * height / 2, 0x7F);
    EXPECT_EQ(*pixels, expected);
}
} // namespace

// The sample program's own helpers: sensor index and quality words.
#include <gtest/gtest.h>

#include <string>

#include "sample/Quality.h"
#include "sample/SensorIndex.h"

namespace
{
TEST(SensorIndex, DecimalTextKeepsTheLow16Bits)
{
    struct Case
    {
        const wchar_t* text;
        short index;
    };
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
        {L"4294967297", 1},                    // above 32 bits
        {L"99999999999999999999", -1},         // 99999999999999999999 mod 65536 = 65535
        {L"123456789012345678901234", -20494}, // far above 64 bits: mod 65536 = 45042
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSensorIndex(c.text), c.index)
            << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
    EXPECT_EQ(ParseSensorIndex(nullptr), 0);
}

TEST(Quality, WordsByCode)
{
    struct Case
    {
        short code;
        const wchar_t* word;
    };
    const Case cases[] = {
        {0, L"刷的不错"},      {2, L"图像点数太少"},      {3, L"太快"},
        {4, L"太慢"},          {15, L"图像质量太差"},     {1, L"其它质量问题"},
        {5, L"其它质量问题"},  {14, L"其它质量问题"},     {16, L"其它质量问题"},
        {-1, L"其它质量问题"}, {-32768, L"其它质量问题"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(QualityWord(c.code), c.word) << "code " << c.code;
}
} // namespace

// printf-style formatting of wide and ANSI strings, and code-page conversions.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <type_traits>

#include "classlib/Printf.h"
#include "classlib/String.h"

// Checks CStringW, CStringA and the conversions ToAnsi and ToWide. The wide formatting cases are
// rows of a table, each pairing a callable that runs Format on a new string with the text it must
// leave there. The other tests use the strings directly, among other things with null pointers and
// with embedded null characters, which count as part of the text when a length is given.
static_assert(std::is_same_v<CString, CStringW>, "a Unicode program's CString is wide");

namespace
{
// The underlying type is short, so passing a value to %d tests a scoped enumeration and a 16-bit
// argument at once.
enum class Level : short
{
    Low = -2
};

struct WideCase
{
    const char* name;
    std::function<void(CStringW&)> format;
    std::wstring expected;
};

TEST(FormatWide, FollowsTheProgramsRules)
{
    const std::wstring longText(300, L'字');
    const WideCase cases[] = {
        {"wide %s", [](CStringW& s) { s.Format(L"sn:%s\r\n", L"QS-中文-7"); }, L"sn:QS-中文-7\r\n"},
        {"wide %s among others", [](CStringW& s) { s.Format(L"枚举到本地有 %d 个%s设备\r\n", short{2}, L"Quillmere"); },
         L"枚举到本地有 2 个Quillmere设备\r\n"},
        {"16-bit widened with its sign", [](CStringW& s) { s.Format(L"%d", static_cast<short>(40000)); }, L"-25536"},
        {"16-bit maximum", [](CStringW& s) { s.Format(L"%d", short{32767}); }, L"32767"},
        {"scoped 16-bit enumeration as its number", [](CStringW& s) { s.Format(L"%d", Level::Low); }, L"-2"},
        {"32-bit", [](CStringW& s) { s.Format(L"pid:%d", 70000L); }, L"pid:70000"},
        {"three decimals", [](CStringW& s) { s.Format(L"%0.3f", 12.3454); }, L"12.345"},
        {"zero time", [](CStringW& s) { s.Format(L"%0.3f", 0.0); }, L"0.000"},
        {"padded wide %s", [](CStringW& s) { s.Format(L"[%-4s|%4s]", L"ab", L"cd"); }, L"[ab  |  cd]"},
        {"wide %c", [](CStringW& s) { s.Format(L"%c%c", L'中', L'x'); }, L"中x"},
        {"explicit %ls and %hs", [](CStringW& s) { s.Format(L"%ls/%hs", L"wide", "narrow"); }, L"wide/narrow"},
        {"percent signs stay literal", [](CStringW& s) { s.Format(L"100%% %%s %d", 1); }, L"100% %s 1"},
        {"longer than the first buffer", [&](CStringW& s) { s.Format(L"<%s>", longText.c_str()); },
         L"<" + longText + L">"},
        {"replaces the old text",
         [](CStringW& s) {
             s = L"old";
             s.Format(L"new");
         },
         L"new"},
    };
    for (const WideCase& c : cases)
    {
        CStringW s;
        c.format(s);
        EXPECT_EQ(s.str(), c.expected) << c.name;
    }
}

TEST(FormatAnsi, NarrowArguments)
{
    CStringA s;
    s.Format("c:\\%d-%d.bmp %s", static_cast<short>(-3), 12, "x");
    EXPECT_EQ(s.str(), "c:\\-3-12.bmp x");
    const std::string longText(700, 'a');
    // Formatting again into the same string must replace the first result.
    s.Format("%s!", longText.c_str());
    EXPECT_EQ(s.str(), longText + "!");
}

TEST(StringBasics, AppendingAndNullTexts)
{
    CStringW s(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    s += L"a\r\n";
    s += CStringW(L"b");
    // Appending a null pointer must leave the text as it is.
    s += static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(s.str(), L"a\r\nb");
    EXPECT_EQ(s.GetLength(), 4);
    const std::wstring withNull(L"x\0y", 3);
    EXPECT_EQ(CStringW(std::wstring_view(withNull)).GetLength(), 3);
}

TEST(Conversions, RoundTripKeepsEveryCharacter)
{
    // 6 characters, the null and 4 more make 11; without the count the literal would end at the
    // null.
    const std::wstring withNull(L"QT1-5A\0tail", 11);
    const CStringA ansi = ToAnsi(withNull);
    EXPECT_EQ(ansi.str(), std::string("QT1-5A\0tail", 11));
    EXPECT_EQ(ToWide(ansi.view()).str(), withNull);
    EXPECT_TRUE(ToAnsi(L"").IsEmpty());
    const CStringW chinese = L"中文";
    // UTF-8 is named because the default code page need not have these characters.
    EXPECT_EQ(ToWide(ToAnsi(chinese.view(), CP_UTF8).view(), CP_UTF8), chinese);
    EXPECT_EQ(ToAnsi(chinese.view(), CP_UTF8).str(), "\xE4\xB8\xAD\xE6\x96\x87");
}
} // namespace

// The project's one formatter into std::string and its hex form of 32-bit codes.
TEST(Printf, WritesTextsOfAnyLengthAndCodesAsEightUpperCaseDigits)
{
    const std::string longName(700, 'q');
    EXPECT_EQ(classlib::Printf("%s -> %d", longName.c_str(), 7), longName + " -> 7"); // not cut at a buffer's end
    EXPECT_EQ(classlib::Printf("%zu of %.3f", std::size_t{3}, 1.5), "3 of 1.500");
    EXPECT_EQ(classlib::Printf("%s", ""), "");
    const struct
    {
        std::uint32_t code;
        const char* text;
    } codes[] = {{0, "0x00000000"},          {0x1A, "0x0000001A"},       {0x80004005, "0x80004005"},
                 {0xC0000005, "0xC0000005"}, {0xFFFFFFFF, "0xFFFFFFFF"}, {0xABCDEF12, "0xABCDEF12"}};
    for (const auto& c : codes)
        EXPECT_EQ(classlib::Hex32(c.code), c.text);
    EXPECT_EQ(classlib::Hresult(E_FAIL), "0x80004005");
    EXPECT_EQ(classlib::Hresult(S_FALSE), "0x00000001");
}

// The feature and template texts of the ready events, kept in either character set.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "classlib/Bstr.h"
#include "readerdialog/EventText.h"

namespace
{
TEST(KeepEventText, NullKeepsThePreviousTextAndAnyOtherReplacesItExactly)
{
    struct Case
    {
        const char* name;
        std::optional<std::wstring> text;
        std::wstring wide;
        std::string ansi;
    };
    // The embedded null case gives its length of 3 explicitly, since a string built from the bare
    // literal would end after "a" and test nothing past the null.
    const Case cases[] = {
        {"null", std::nullopt, L"old", "old"},
        {"empty", L"", L"", ""},
        {"plain", L"TPL-1 \"q\" %s", L"TPL-1 \"q\" %s", "TPL-1 \"q\" %s"},
        {"embedded null", std::wstring(L"a\0b", 3), std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
    {
        // No text becomes a default-constructed CComBSTR, kept distinct from one built on L"": the
        // first must leave "old" in place, the second must empty it.
        const CComBSTR text = c.text ? CComBSTR(*c.text) : CComBSTR();
        CStringW wide(L"old");
        CStringA ansi("old");
        KeepEventText(text, wide);
        KeepEventText(text, ansi);
        EXPECT_EQ(wide.str(), c.wide) << c.name;
        EXPECT_EQ(ansi.str(), c.ansi) << c.name;
    }
}

// The ANSI form gives the bytes of the system ANSI code page.
TEST(KeepEventText, AnsiFormConvertsToTheSystemCodePage)
{
    struct Case
    {
        UINT codePage;
        const wchar_t* text;
        std::string bytes;
    };
    // In 936 the two Chinese characters take two bytes each, while in 1252 the accented letter
    // takes one.
    const Case cases[] = {{936, L"指纹 A", "\xD6\xB8\xCE\xC6 A"}, {1252, L"é A", "\xE9 A"}};
    for (const Case& c : cases)
    {
        if (c.codePage != ::GetACP())
            continue;
        CStringA kept;
        KeepEventText(CComBSTR(std::wstring_view(c.text)), kept);
        EXPECT_EQ(kept.str(), c.bytes);
        // Returning here keeps a matched case from reaching the skip below.
        return;
    }
    GTEST_SKIP() << "no case for code page " << ::GetACP();
}
} // namespace

// Escaping of the component's texts for the JUnit file and the HTML page: what each kind
// of character becomes, and that nothing the component can send leaves the output
// ill-formed.
#include "quorlcheck/report/MarkupEscape.h"
#include "quorlcheck/report/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlcheck
{
namespace
{

const std::string R = "\xEF\xBF\xBD"; // U+FFFD

struct EscapeCase
{
    const char* name;
    std::string input;
    std::string text;      // EscapeText
    std::string attribute; // EscapeAttribute
};

const EscapeCase kCases[] = {
    {"plain ASCII", "OpenDeviceEx = 0", "OpenDeviceEx = 0", "OpenDeviceEx = 0"},
    {"markup characters", "<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;",
     "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;"},
    {"an entity stays text", "&amp;", "&amp;amp;", "&amp;amp;"},
    {"CDATA end", "]]>", "]]&gt;", "]]&gt;"},
    {"tab and line feed", "a\tb\nc", "a\tb\nc", "a&#9;b&#10;c"},
    {"carriage return", "line\r\n", "line&#13;\n", "line&#13;&#10;"},
    {"NUL", std::string("a\0b", 3), "a" + R + "b", "a" + R + "b"},
    {"C0 controls", "\x01\x08\x0B\x0C\x1B[31m", R + R + R + R + R + "[31m", R + R + R + R + R + "[31m"},
    {"DEL and a C1 control", "\x7F\xC2\x85", R + R, R + R},
    {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90\xF4\x8F\xBF\xBF", R + R + R + R, R + R + R + R},
    {"Chinese", "指纹读取器（测试）", "指纹读取器（测试）", "指纹读取器（测试）"},
    {"beyond the BMP", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"U+FFFD itself", R, R, R},
    {"lone high surrogate", "a\xED\xA0\x80z", "a" + R + R + R + "z", "a" + R + R + R + "z"},
    {"lone low surrogate", "\xED\xBF\xBF", R + R + R, R + R + R},
    {"stray bytes", "\xFF\x80\xFE", R + R + R, R + R + R},
    {"overlong two-byte slash", "\xC0\xAF", R + R, R + R},
    {"overlong three-byte NUL", "\xE0\x80\x80", R + R + R, R + R + R},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R, R + R + R + R},
    {"truncated at the end", "\xE6\x8C", R, R},
    {"truncated before ASCII", "\xF0\x9F\x98<", R + "&lt;", R + "&lt;"},
};

TEST(MarkupEscape, EachKindOfCharacter)
{
    for (const EscapeCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeText(c.input), c.text);
        EXPECT_EQ(EscapeAttribute(c.input), c.attribute);
        EXPECT_EQ(CleanText(c.input).size(), CleanText(CleanText(c.input)).size()) << "CleanText is not idempotent";
    }
}

std::string Encoded(long cp)
{
    std::string out;
    const auto put = [&](long v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80)
        put(cp);
    else if (cp < 0x800)
        put(0xC0 | cp >> 6), put(0x80 | (cp & 0x3F));
    else if (cp < 0x10000)
        put(0xE0 | cp >> 12), put(0x80 | (cp >> 6 & 0x3F)), put(0x80 | (cp & 0x3F));
    else
        put(0xF0 | cp >> 18), put(0x80 | (cp >> 12 & 0x3F)), put(0x80 | (cp >> 6 & 0x3F)), put(0x80 | (cp & 0x3F));
    return out;
}

// The code point when `bytes` are exactly one well-formed character, else -1: read by the
// lead byte's bit pattern alone, then checked by encoding it again (which rules out
// overlong forms), by range and against surrogates; independent of the decoder under test.
long ReferenceDecode(const std::string& bytes)
{
    const unsigned lead = bytes.empty() ? 0x80 : static_cast<unsigned char>(bytes[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != bytes.size())
        return -1;
    long cp = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
    {
        const unsigned next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0) != 0x80)
            return -1;
        cp = cp << 6 | (next & 0x3F);
    }
    const bool valid = cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && Encoded(cp) == bytes;
    return valid ? cp : -1;
}

// Every sequence of one or two bytes, and four-byte ones made of each lead byte, second
// bytes at the edges of the valid ranges and a valid or invalid third: NextCharacter reads
// either the character a well-formed prefix holds, or U+FFFD when no prefix is one.
TEST(Utf8Text, NextCharacterAgreesWithAnEncoder)
{
    const auto check = [](const std::string& bytes) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        char32_t c = 0;
        const std::size_t length = NextCharacter(bytes, 0, c);
        ASSERT_GE(length, 1u);
        ASSERT_LE(length, bytes.size());
        if (c != kReplacementCharacter)
        {
            EXPECT_EQ(static_cast<long>(c), ReferenceDecode(bytes.substr(0, length)));
            return;
        }
        for (std::size_t prefix = 1; prefix <= bytes.size(); ++prefix)
        {
            const long reference = ReferenceDecode(bytes.substr(0, prefix));
            EXPECT_TRUE(reference == -1 || (reference == 0xFFFD && prefix == length))
                << "read U+FFFD over a well-formed character " << reference;
        }
    };
    for (int a = 0; a < 256; ++a)
        check(std::string(1, static_cast<char>(a)));
    for (int a = 0xC0; a < 0x100; ++a)
        for (int b = 0; b < 256; ++b)
            check({static_cast<char>(a), static_cast<char>(b)});
    for (int a = 0xE0; a < 0x100; ++a)
        for (int b : {0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0})
            for (int third : {0x41, 0x80, 0xBF, 0xC0})
                check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(third), '\x80'});
}

// Whatever two bytes follow an ASCII letter, the escaped text is clean UTF-8 (cleaning it
// again changes nothing), holds none of the markup characters raw, and lost no character:
// the letter is still there.
TEST(MarkupEscape, OutputIsCleanAndInertForAnyBytes)
{
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
        {
            const std::string input{'x', static_cast<char>(a), static_cast<char>(b)};
            for (const std::string& out : {EscapeText(input), EscapeAttribute(input)})
            {
                ASSERT_EQ(CleanText(out), out) << a << ' ' << b;
                ASSERT_EQ(out.find_first_of("<>\"'"), std::string::npos) << a << ' ' << b;
                ASSERT_EQ(out[0], 'x');
            }
            ASSERT_EQ(EscapeAttribute(input).find_first_of("\t\n\r"), std::string::npos) << a << ' ' << b;
        }
}

} // namespace
} // namespace quorlcheck

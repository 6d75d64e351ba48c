// The two ways of reading UTF-8 (quorlscript/Utf.h) over one decoder: each kind of sequence
// under the lenient policy (as UTF-16) and the replacing one (its first character).
#include "quorlscript/Utf.h"

#include <gtest/gtest.h>

namespace
{

struct UtfPolicyCase
{
    const char* what;
    std::string_view bytes;
    std::u16string_view lenient;
    char32_t replacing;
    std::size_t replacingLength;
};

const UtfPolicyCase kUtfPolicyCases[] = {
    {"ASCII", "A", u"A", U'A', 1},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", U'\U0001F600', 4},
    {"encoded surrogate", "\xED\xA0\x80", u"\xD800", U'\uFFFD', 1},
    {"overlong", "\xC0\x80", u"\u00C0\u0080", U'\uFFFD', 1},
    {"overlong three bytes", "\xE0\x80\x80", u"\u00E0\u0080\u0080", U'\uFFFD', 1},
    {"truncated", "\xE2\x82", u"\u00E2\u0082", U'\uFFFD', 2},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\u00F4\u0090\u0080\u0080", U'\uFFFD', 1},
    {"stray byte", "\xFF", u"\u00FF", U'\uFFFD', 1},
};

TEST(Utf, EachPolicyReadsEachKindOfSequence)
{
    for (const UtfPolicyCase& c : kUtfPolicyCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quorlscript::Utf8ToUtf16(c.bytes), c.lenient);
        char32_t codePoint = 0;
        EXPECT_EQ(quorlscript::NextCharacterReplacing(c.bytes, 0, codePoint), c.replacingLength);
        EXPECT_EQ(codePoint, c.replacing);
    }
}

} // namespace

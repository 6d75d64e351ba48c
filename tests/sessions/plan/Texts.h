#pragma once
// Random texts for a plan: what a component answers (anything, broken UTF-8 too) and what
// an operator types (valid Unicode; for the ANSI program only what code page 936 holds).
#include <string>
#include <string_view>

#include "tests/sessions/plan/Random.h"

namespace sessions
{

enum class Alphabet
{
    Any,     // a component's text: also bytes that start no UTF-8 sequence and lone surrogates
    Unicode, // typed into a Unicode program: any valid code point
    Cp936,   // typed into the ANSI program: ASCII and common Chinese characters
};

// A short, empty, long, Chinese, mixed or control-laden text, in UTF-8.
std::string RandomText(Random& random, Alphabet alphabet);
// Between minChars and maxChars characters: ASCII letters and digits, and with `chinese`
// one common Chinese character in ten.
std::string LongText(Random& random, int minChars, int maxChars, bool chinese);
// A string token of the scenario language that reads back as exactly these bytes, itself
// valid UTF-8: bytes that start no UTF-8 sequence are written as \xHH escapes.
std::string QuoteText(std::string_view text);
// Whether every character of a UTF-8 text is one that LongText and RandomText give for Cp936.
bool InCp936Alphabet(const std::string& utf8);

} // namespace sessions

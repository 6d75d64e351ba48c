#pragma once
// Text from the component as XML 1.0 and HTML5 character data: one escaping serves both
// the JUnit file and the HTML page.
#include <string>
#include <string_view>

namespace quorlcheck
{

// & < > " ' as character references, carriage return as &#13; (a parser would otherwise
// fold it into the line feed after it); ill-formed UTF-8 and characters that are not
// shown (IsShownCharacter) as U+FFFD. Safe between tags and inside quoted attributes of
// either kind; since > is always escaped, "]]>" cannot end a CDATA section either.
std::string EscapeText(std::string_view text);

// EscapeText, and tab and line feed as references too, which an XML parser would
// otherwise turn into spaces inside an attribute value.
std::string EscapeAttribute(std::string_view text);

} // namespace quorlcheck

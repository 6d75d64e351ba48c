#pragma once
// What the programs make of a text the component hands out for their list and log (a device
// name, a serial number, a device identifier). Any length is shown whole, and an empty text
// as the empty text it is; the rest is handled in a way of the programs' own, which a check
// reports as a deviation.
#include <string>

#include "classlib/Bstr.h"

namespace quorlcheck
{

// The code page of TestVemraQuorl, an ANSI program, whose texts are converted to it.
inline constexpr unsigned kTestProgramCodePage = 936;

// How the programs show `text` when not as it is (e.g. "null: the programs show an empty
// text"); empty when they show it as it is.
std::string ShownTextHandling(const CComBSTR& text);

} // namespace quorlcheck

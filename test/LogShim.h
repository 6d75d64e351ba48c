#pragma once
// The message log of an ANSI dialog: an unlimited text kept in a string and shown in a
// multi-line edit (the ANSI counterpart of sample/LogText, until both share one).
#include <string_view>

#include "classlib/Controls.h"
#include "classlib/String.h"

// Closes a block of log lines. Defined in LogShim.cpp, so that the text stays one piece of the
// program file instead of being built from immediate values where it is used.
extern const char kSeparatorA[];

// Appends `text` to `log` and makes `edit` show exactly `log`, scrolled to its end; only
// the new text is added to the edit while it still holds exactly the previous log.
void AppendLogTextA(const CEdit& edit, CStringA& log, std::string_view text);

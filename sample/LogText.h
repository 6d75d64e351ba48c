#pragma once
// The message log: an unlimited text kept in a string and shown in a multi-line edit.
#include <string_view>

#include "classlib/Controls.h"
#include "classlib/String.h"

// Closes a block of log lines.
inline constexpr wchar_t kSeparator[] = L"---------------------------------------\r\n";

// Appends `text` to `log` and makes `edit` show exactly `log`, scrolled to its end. While
// the edit still holds exactly the previous log only the new text is added to it, so an
// append costs the same however long the log is; anything typed into the edit is
// discarded by putting the whole log back.
void AppendLogText(const CEdit& edit, CStringW& log, std::wstring_view text);

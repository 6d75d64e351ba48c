#pragma once
// The message log of a main dialog: an unlimited text kept in a string and shown in a
// multi-line edit, in a Unicode program's wide characters or an ANSI program's bytes.
#include <array>
#include <cstddef>
#include <string_view>

#include "classlib/Controls.h"
#include "classlib/String.h"

namespace readerdialog
{
// The characters of an ASCII literal in either character type, with its terminating null.
template <class Char, std::size_t N> constexpr std::array<Char, N> AsciiLiteral(const char (&text)[N])
{
    std::array<Char, N> chars{};
    for (std::size_t i = 0; i < N; ++i)
        chars[i] = static_cast<Char>(text[i]);
    return chars;
}

template <class Char>
inline constexpr auto kSeparatorChars = AsciiLiteral<Char>("---------------------------------------\r\n");
} // namespace readerdialog

// Closes a block of log lines: 39 hyphens, then CR LF.
template <class Char> inline constexpr const Char* kSeparator = readerdialog::kSeparatorChars<Char>.data();

// Appends `text` to `log` and makes `edit` show exactly `log`, scrolled to its end. While
// the edit still holds exactly the previous log only the new text is added to it, so an
// append costs the same however long the log is; anything typed into the edit is
// discarded by putting the whole log back. The wide form talks to the edit in UTF-16, the
// ANSI form in the ANSI code page (an ANSI program's edit, created by the ANSI functions).
void AppendLogText(const CEdit& edit, CStringW& log, std::wstring_view text);
void AppendLogText(const CEdit& edit, CStringA& log, std::string_view text);

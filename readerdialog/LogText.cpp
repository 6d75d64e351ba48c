#include "readerdialog/LogText.h"

#include <string>

namespace
{
int TextLength(const CEdit& edit, wchar_t) noexcept
{
    return ::GetWindowTextLengthW(edit.m_hWnd);
}
// An ANSI edit counts its text in bytes of the ANSI code page, as the log does.
int TextLength(const CEdit& edit, char) noexcept
{
    return ::GetWindowTextLengthA(edit.m_hWnd);
}

template <class Char> void Append(const CEdit& edit, CStringT<Char>& log, std::basic_string_view<Char> text)
{
    const int shownLength = log.GetLength();
    log += text;
    // Without this a multi-line edit stops taking replacements at 30,000 characters.
    edit.SetLimitText(0);
    if (!edit.GetModify() && TextLength(edit, Char{}) == shownLength)
    {
        // Positions count what the edit counts; at worst (characters fewer than bytes)
        // they lie past the end, which the edit takes as the end.
        const std::basic_string<Char> added(text);
        edit.SetSel(shownLength, shownLength);
        edit.ReplaceSel(added.c_str());
    }
    else
    {
        edit.SetWindowText(log.GetString());
    }
    edit.SetModify(FALSE);
    edit.SendMessage(WM_VSCROLL, SB_BOTTOM);
}
} // namespace

void AppendLogText(const CEdit& edit, CStringW& log, std::wstring_view text)
{
    Append(edit, log, text);
}

void AppendLogText(const CEdit& edit, CStringA& log, std::string_view text)
{
    Append(edit, log, text);
}

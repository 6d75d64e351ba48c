/*
 * Keeps a log string and the edit that shows it in step.
 */
#include "test/LogShim.h"

#include <string>

const char kSeparatorA[] = "---------------------------------------\r\n";

void AppendLogTextA(const CEdit& edit, CStringA& log, std::string_view text)
{
    const int shownLength = log.GetLength();
    log += text;
    edit.SetLimitText(0);
    if (!edit.GetModify() && ::GetWindowTextLengthA(edit.m_hWnd) == shownLength)
    {
        const std::string added(text);
        edit.SetSel(shownLength, shownLength);
        edit.ReplaceSel(added.c_str());
    }
    else
    {
        edit.SetWindowText(log.GetString());
    }
    // A set flag sends the next call down the path that rewrites the whole text, so the program's
    // own insertion must not leave it set.
    edit.SetModify(FALSE);
    edit.SendMessage(WM_VSCROLL, SB_BOTTOM);
}

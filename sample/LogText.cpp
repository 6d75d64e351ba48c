#include "sample/LogText.h"

#include <string>

void AppendLogText(const CEdit& edit, CStringW& log, std::wstring_view text)
{
    const int shownLength = log.GetLength();
    log += text;
    // Without this a multi-line edit stops taking replacements at 30,000 characters.
    edit.SetLimitText(0);
    if (!edit.GetModify() && edit.GetWindowTextLength() == shownLength)
    {
        const std::wstring added(text);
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

#pragma once
// Dialog data exchange: binding controls to members and moving texts between them.
#include "classlib/Dialog.h"
#include "classlib/String.h"

class CDataExchange
{
public:
    CDataExchange(CDialog& dialog, BOOL saveAndValidate) noexcept
        : m_pDlgWnd(&dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }
    // The window of control `id`, remembered as the one a failed validation points at.
    HWND PrepareCtrl(int id) noexcept;
    // Marks the exchange failed and puts the focus (and a full selection) on the last control.
    void Fail() noexcept;

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool m_bFailed = false;
    HWND m_hWndLastControl = nullptr;
};

// Binds control `id` to `control` the first time; later exchanges leave it as it is.
void DDX_Control(CDataExchange& dx, int id, CWnd& control);
// Moves the text of control `id` into `value` (saving) or `value` into the control.
void DDX_Text(CDataExchange& dx, int id, CStringW& value);
void DDX_Text(CDataExchange& dx, int id, CStringA& value);
// Limits the text of the last exchanged edit: while loading the control stops typing at
// `maxChars`; while saving a longer text shows the standard message and fails. An ANSI
// string's limit counts bytes, as an ANSI edit's limit does on Windows (Wine's counts
// characters, so there the check on saving is what holds a double-byte text to it).
void DDV_MaxChars(CDataExchange& dx, const CStringW& value, int maxChars);
void DDV_MaxChars(CDataExchange& dx, const CStringA& value, int maxChars);

/*
 * Runs modal dialogs: Windows calls one static procedure, which finds the CDialog object for the
 * window and passes each message on to it. DoModal hands `this` over as the creation parameter,
 * and WM_INITDIALOG stores it in the window's DWLP_USER slot, where later messages find it. The
 * object must therefore outlive the window. Initialisation goes to OnInitDialog, other messages
 * first to the derived class's map, and OK or Cancel clicks the map leaves unbound to OnOK and
 * OnCancel.
 */
#include "classlib/Dialog.h"

#include "classlib/Caught.h"
#include "classlib/DataExchange.h"
#include "classlib/WinApp.h"

#include <cstdio>

INT_PTR CDialog::DoModal()
{
    // The generic function: this library is built once per character set.
    const HWND owner = m_hWndParent ? m_hWndParent : AfxGetDefaultOwner();
    return ::DialogBoxParam(::GetModuleHandle(nullptr), MAKEINTRESOURCE(m_nIDTemplate), owner, DialogProc,
                            reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

int CDialog::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) const
{
    const CStringW appName = AfxGetAppName<wchar_t>();
    return ::MessageBoxW(m_hWnd ? m_hWnd : AfxGetDefaultOwner(), text, caption ? caption : appName.GetString(), type);
}

int CDialog::MessageBox(const char* text, const char* caption, UINT type) const
{
    const CStringA appName = AfxGetAppName<char>();
    return ::MessageBoxA(m_hWnd ? m_hWnd : AfxGetDefaultOwner(), text, caption ? caption : appName.GetString(), type);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange&) {}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

INT_PTR CDialog::MessageResult(UINT message, LRESULT result) const noexcept
{
    // These few messages return their result from the dialog procedure itself.
    switch (message)
    {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
        return static_cast<INT_PTR>(result);
    default:
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
        // TRUE makes Windows return the stored value to the sender: a handler result of 5 is kept
        // in DWLP_MSGRESULT, and SendMessage yields 5.
        return TRUE;
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_INITDIALOG)
    {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        reinterpret_cast<CDialog*>(lParam)->m_hWnd = hwnd;
    }
    auto* self = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while the slot is still zero, and
    // get default processing.
    if (!self)
        return FALSE;
    INT_PTR result = FALSE;
    try
    {
        result = self->HandleMessage(message, wParam, lParam);
    }
    catch (...)
    {
        // Nothing is thrown across the window procedure: what was caught is reported, and
        // the dialog goes on as if the message had not been handled.
        char where[40];
        std::snprintf(where, sizeof where, "dialog message 0x%04X", message);
        ReportCaught(where);
        result = FALSE;
    }
    // Cleared only after the handler has run, so it can still use m_hWnd during this last message.
    if (message == WM_NCDESTROY)
    {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        self->m_hWnd = nullptr;
    }
    return result;
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the map is consulted, so a WM_INITDIALOG entry there is not reached; override
    // OnInitDialog instead.
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    INT_PTR result = FALSE;
    if (Dispatch(message, wParam, lParam, result))
        return result;
    // Enter and Esc also arrive here, since the dialog manager sends them as IDOK and IDCANCEL
    // commands with a zero high word, which equals BN_CLICKED.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

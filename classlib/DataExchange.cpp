#include "classlib/DataExchange.h"

#include "classlib/WinApp.h"

HWND CDataExchange::PrepareCtrl(int id) noexcept
{
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    return m_hWndLastControl;
}

void CDataExchange::Fail() noexcept
{
    // The failure is recorded even when there is no control to put the focus on.
    m_bFailed = true;
    if (!m_hWndLastControl)
        return;
    ::SetFocus(m_hWndLastControl);
    ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control)
{
    const HWND hwnd = dx.PrepareCtrl(id);
    // A wrapper that already has a handle keeps it, so repeated exchanges attach it just once.
    if (!control.m_hWnd)
        control.m_hWnd = hwnd;
}

namespace
{
template <class C> void ExchangeText(CDataExchange& dx, int id, CStringT<C>& value)
{
    const CWnd control(dx.PrepareCtrl(id));
    if (dx.m_bSaveAndValidate)
        control.GetWindowText(value);
    else
        control.SetWindowText(value.GetString());
}

template <class C> void LimitText(CDataExchange& dx, const CStringT<C>& value, int maxChars)
{
    if (!dx.m_bSaveAndValidate)
    {
        if (dx.m_hWndLastControl)
            ::SendMessageW(dx.m_hWndLastControl, EM_SETLIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    if (value.GetLength() <= maxChars)
        return;
    CStringT<C> message;
    if constexpr (sizeof(C) == 1)
        message.Format("Please enter no more than %d characters.", maxChars);
    else
        message.Format(L"Please enter no more than %d characters.", maxChars);
    AfxMessageBox(message.GetString(), MB_ICONEXCLAMATION);
    dx.Fail();
}
} // namespace

void DDX_Text(CDataExchange& dx, int id, CStringW& value)
{
    ExchangeText(dx, id, value);
}

void DDX_Text(CDataExchange& dx, int id, CStringA& value)
{
    ExchangeText(dx, id, value);
}

void DDV_MaxChars(CDataExchange& dx, const CStringW& value, int maxChars)
{
    LimitText(dx, value, maxChars);
}

void DDV_MaxChars(CDataExchange& dx, const CStringA& value, int maxChars)
{
    LimitText(dx, value, maxChars);
}

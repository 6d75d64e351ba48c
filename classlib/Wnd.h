#pragma once
// A window by its handle. Holds nothing but the HWND; owns nothing.
#include <windows.h>

#include "classlib/String.h"

// The class library's methods keep their plain names in Unicode and ANSI programs alike;
// the Win32 functions are called by their W or A names. SendMessage is SendMessageW; a
// method that passes text has a wide and a char overload, each calling the matching function.
#undef GetWindowText
#undef GetWindowTextLength
#undef MessageBox
#undef SendMessage
#undef SetWindowText

class CWnd
{
public:
    CWnd() noexcept = default;
    explicit CWnd(HWND hwnd) noexcept : m_hWnd(hwnd) {}

    HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    HWND GetDlgItem(int id) const noexcept { return ::GetDlgItem(m_hWnd, id); }
    BOOL IsIconic() const noexcept { return ::IsIconic(m_hWnd); }
    void GetClientRect(RECT* rect) const noexcept { ::GetClientRect(m_hWnd, rect); }
    HICON SetIcon(HICON icon, BOOL bigIcon) const noexcept
    {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    void SetWindowText(const wchar_t* text) const noexcept { ::SetWindowTextW(m_hWnd, text); }
    void SetWindowText(const char* text) const noexcept { ::SetWindowTextA(m_hWnd, text); }
    int GetWindowTextLength() const noexcept { return ::GetWindowTextLengthW(m_hWnd); }
    void GetWindowText(CStringW& text) const;
    void GetWindowText(CStringA& text) const;
    // Changes the window style; with flags, also SetWindowPos with those flags so that
    // the frame is redrawn. False when the style was already as asked.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) const noexcept;

    HWND m_hWnd = nullptr;
};

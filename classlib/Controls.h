#pragma once
// Standard controls by handle: each method is one message to the control.
#include <windows.h>

#include <commctrl.h>

#include "classlib/Wnd.h"

class CStatic : public CWnd
{
public:
    // Shows `bitmap`; returns the bitmap shown before, which the caller then owns.
    HBITMAP SetBitmap(HBITMAP bitmap) const noexcept
    {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const noexcept { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0)); }
};

class CButton : public CWnd
{
public:
    // The answer is BST_UNCHECKED, BST_CHECKED or, for a three-state button, BST_INDETERMINATE.
    int GetCheck() const noexcept { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) const noexcept { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};

class CEdit : public CWnd
{
public:
    // The limit applies to what the user enters; text already present or set by the program is not
    // cut.
    void SetLimitText(UINT maximum) const noexcept { SendMessage(EM_SETLIMITTEXT, maximum); }
    UINT GetLimitText() const noexcept { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    BOOL GetModify() const noexcept { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) const noexcept { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
    // Positions count from 0 and `end` is exclusive: (2, 5) selects three characters. (0, -1)
    // selects everything, and a start of -1 removes the selection.
    void SetSel(int start, int end) const noexcept
    {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    }
    // With nothing selected the text is inserted at the caret.
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE) const noexcept
    {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
    // Names the ANSI function itself, so the system takes the text as ANSI whatever character set
    // the program is built for.
    void ReplaceSel(const char* text, BOOL canUndo = FALSE) const noexcept
    {
        ::SendMessageA(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
    int GetLineCount() const noexcept { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};

class CListBox : public CWnd
{
public:
    int GetCount() const noexcept { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const noexcept { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) const noexcept
    {
        return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    int AddString(const wchar_t* text) const noexcept
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int AddString(const char* text) const noexcept
    {
        return static_cast<int>(::SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int SetItemDataPtr(int index, void* data) const noexcept
    {
        return static_cast<int>(
            SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data)));
    }
    // The item data of line `index`, or LB_ERR.
    DWORD_PTR GetItemData(int index) const noexcept
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    void* GetItemDataPtr(int index) const noexcept { return reinterpret_cast<void*>(GetItemData(index)); }
    int GetTextLen(int index) const noexcept
    {
        return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    }
};

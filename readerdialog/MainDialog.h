#pragma once
// The frame both reader programs' main dialogs share: the program icon (128) that the
// window shows, paints while minimised and gives for dragging, and the data-exchange
// refresh after each new preview. T binds the handlers in its own message map:
//   { WM_PAINT, &D::OnPaint }, { WM_QUERYDRAGICON, &D::OnQueryDragIcon },
//   { kPreviewShownMessage, &D::OnUpdateDialogData }
#include <windows.h>

#include "classlib/Dialog.h"
#include "classlib/MinimisedIcon.h"

template <class T>
class CReaderMainDialog : public CDialogImpl<T>
{
public:
    CReaderMainDialog(UINT templateId, UINT iconId, HWND parent = nullptr) noexcept
        : CDialogImpl<T>(templateId, parent),
          m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId)))
    {
    }

protected:
    // Not minimised: the dialog's default painting follows this handler.
    void OnPaint() { PaintMinimisedIcon(*this, m_hIcon); }
    LRESULT OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }
    LRESULT OnUpdateDialogData(WPARAM, LPARAM)
    {
        this->UpdateData(FALSE);
        return 0;
    }

    // A shared icon resource: never destroyed.
    HICON m_hIcon;
};

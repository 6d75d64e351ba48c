#pragma once
// The frame both reader programs' main dialogs share: the controls and component state both
// have, the program icon (128) that the window shows, paints while minimised and gives for
// dragging, the first steps of initialisation (StartReaderDialog), and the data-exchange
// refresh after each new preview. T binds the handlers in its own message map:
//   { WM_PAINT, &D::OnPaint }, { WM_QUERYDRAGICON, &D::OnQueryDragIcon },
//   { kPreviewShownMessage, &D::OnUpdateDialogData }
#include <windows.h>

#include "VemraQuorl.h"
#include "classlib/ComPtr.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/Dialog.h"
#include "classlib/DispEventSink.h"
#include "classlib/MinimisedIcon.h"
#include "classlib/WinApp.h"
#include "imaging/StretchImage.h"
#include "readerdialog/ReaderList.h"

// The ids of the controls both main dialogs have.
struct ReaderControlIds
{
    int deviceList;
    int preview;
    int log;
    int saveImages;
};

template <class T>
class CReaderMainDialog : public CDialogImpl<T>
{
public:
    CReaderMainDialog(UINT templateId, UINT iconId, const ReaderControlIds& ids, HWND parent = nullptr) noexcept
        : CDialogImpl<T>(templateId, parent),
          m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId))),
          m_ids(ids)
    {
    }

protected:
    void DoDataExchange(CDataExchange& dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, m_ids.deviceList, m_listDevices);
        DDX_Control(dx, m_ids.preview, m_staticImage);
        DDX_Control(dx, m_ids.log, m_editLog);
        DDX_Control(dx, m_ids.saveImages, m_checkSaveImages);
    }

    // After CDialog::OnInitDialog: the program icon in both sizes, the preview frame turned
    // into a centred bitmap display (its kind in the low four style bits), the component
    // created and the sink connected (without a connection the dialog simply receives no
    // events). False when the component cannot be created: `creationFailure` has been shown
    // and the dialog cancelled.
    template <class C>
    bool StartReaderDialog(CDispEventSink<T>& sink, const C* creationFailure)
    {
        this->SetIcon(m_hIcon, TRUE);
        this->SetIcon(m_hIcon, FALSE);
        m_staticImage.ModifyStyle(0x000F, SS_BITMAP | SS_CENTERIMAGE);

        m_pCtrl.Release();
        if (FAILED(::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                      reinterpret_cast<void**>(&m_pCtrl))))
        {
            AfxMessageBox(creationFailure, MB_OK);
            this->CDialog::OnCancel();
            return false;
        }
        sink.Advise(m_pCtrl);
        return true;
    }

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
    CListBox m_listDevices;
    CStatic m_staticImage;
    CEdit m_editLog;
    CButton m_checkSaveImages;
    // Released after the derived dialog's sink, which is declared later.
    CComPtr<IQuorlCtrl> m_pCtrl;
    CStretchImage m_stretchImage;
    short m_nDeviceCount = 0;
    BOOL m_bDeviceOpen = FALSE;
    BOOL m_bTemplateReady = FALSE;
    BOOL m_bFeatureReady = FALSE;
    short m_deviceCodes[kMaxReaders] = {};

private:
    ReaderControlIds m_ids;
};

#pragma once
// The frame both reader programs' main dialogs share: the controls and component state both
// have, the component with its event sink, the program icon (128) that the window shows,
// paints while minimised and gives for dragging, the first steps of initialisation
// (StartReaderDialog), the data-exchange refresh after each new preview, and the tear-down.
//
// The base binds its handlers itself: T lists only its own bindings, in a public
// `static constexpr auto OwnMessageMap()`, which MessageMap() chains after the shared ones.
// At WM_DESTROY the base takes back the last preview, lets T make its own closing calls
// (`void CloseReader(IQuorlCtrl&)`, only while a component is held) and then lets the
// component go.
#include <windows.h>

#include <array>

#include "VemraQuorl.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/Dialog.h"
#include "classlib/Handle.h"
#include "classlib/MinimisedIcon.h"
#include "classlib/WinApp.h"
#include "imaging/PreviewMessage.h"
#include "imaging/StretchImage.h"
#include "readerdialog/ReaderComponent.h"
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

    // The shared bindings, then T's own.
    static constexpr auto MessageMap()
    {
        using B = CReaderMainDialog;
        return ChainMessageMaps(std::to_array<MessageMapEntry<T>>({
                                    {WM_PAINT, &B::OnPaint},
                                    {WM_QUERYDRAGICON, &B::OnQueryDragIcon},
                                    {WM_DESTROY, &B::OnDestroy},
                                    {kPreviewShownMessage, &B::OnUpdateDialogData},
                                }),
                                T::OwnMessageMap());
    }

protected:
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) final
    {
        static_assert(&T::MessageMap == &CReaderMainDialog::MessageMap,
                      "a reader dialog lists its bindings in OwnMessageMap(); a MessageMap() of its own "
                      "would drop the shared ones");
        return CDialogImpl<T>::Dispatch(message, wParam, lParam, result);
    }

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
    // created and the sink connected. False when the component cannot be created:
    // `creationFailure` has been shown and the dialog cancelled.
    template <class C>
    bool StartReaderDialog(const C* creationFailure)
    {
        this->SetIcon(m_hIcon, TRUE);
        this->SetIcon(m_hIcon, FALSE);
        m_staticImage.ModifyStyle(0x000F, SS_BITMAP | SS_CENTERIMAGE);

        if (!m_pCtrl.Create(static_cast<T&>(*this)))
        {
            AfxMessageBox(creationFailure, MB_OK);
            this->CDialog::OnCancel();
            return false;
        }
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
    // The window goes by any route: the last preview belongs to the dialog once the image
    // control lets it go; T's closing calls come before the component is let go.
    void OnDestroy()
    {
        UniqueBitmap lastPreview(m_staticImage.SetBitmap(nullptr));
        if (!m_pCtrl)
            return;
        static_cast<T&>(*this).CloseReader(*m_pCtrl);
        m_pCtrl.Close();
    }

    // A shared icon resource: never destroyed.
    HICON m_hIcon;
    CListBox m_listDevices;
    CStatic m_staticImage;
    CEdit m_editLog;
    CButton m_checkSaveImages;
    ReaderComponent<T> m_pCtrl;
    CStretchImage m_stretchImage;
    short m_nDeviceCount = 0;
    BOOL m_bDeviceOpen = FALSE;
    BOOL m_bTemplateReady = FALSE;
    BOOL m_bFeatureReady = FALSE;
    short m_deviceCodes[kMaxReaders] = {};

private:
    ReaderControlIds m_ids;
};

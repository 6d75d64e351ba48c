#pragma once
// The main dialog of TestVemraQuorl: the reader list, the device buttons, the message log
// and the image preview, driving the component QuorlCtrl.
#include <windows.h>

#include <array>
#include <span>

#include "VemraQuorl.h"
#include "classlib/ComPtr.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/DispEventSink.h"
#include "classlib/String.h"
#include "imaging/PreviewMessage.h"
#include "readerdialog/MainDialog.h"
#include "readerdialog/ReaderList.h"
#include "test/resource.h"

class CTestVemraQuorlDlg : public CReaderMainDialog<CTestVemraQuorlDlg>
{
public:
    explicit CTestVemraQuorlDlg(HWND parent = nullptr);
    ~CTestVemraQuorlDlg() override = default;

    static constexpr auto MessageMap()
    {
        using D = CTestVemraQuorlDlg;
        return std::to_array<MessageMapEntry<D>>({
            {WM_SYSCOMMAND, &D::OnSysCommand},
            {WM_PAINT, &D::OnPaint},
            {WM_QUERYDRAGICON, &D::OnQueryDragIcon},
            {WM_COMMAND, BN_CLICKED, IDC_AUTO_OPEN_DEVICE, &D::OnAutoOpenDevice},
            {WM_COMMAND, BN_CLICKED, IDC_CLOSE_DEVICE, &D::OnCloseDevice},
            {WM_COMMAND, BN_CLICKED, IDCANCEL, &D::OnExit},
            {WM_DESTROY, &D::OnDestroy},
            {kPreviewShownMessage, &D::OnUpdateDialogData},
        });
    }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    BOOL OnInitDialog() override;

private:
    // The log: appends `text` to m_strLog and shows the end of it.
    void AppendLog(CStringA text);
    // Adds the About entry (a separator, then string 101) to the window menu.
    void AddAboutToWindowMenu() const;

    // Window messages.
    bool OnSysCommand(WPARAM command, LPARAM);
    void OnDestroy();
    // Device buttons.
    void OnAutoOpenDevice();
    void OnCloseDevice();
    void OnExit();

    using Sink = CDispEventSink<CTestVemraQuorlDlg>;

    CListBox m_listDevices;
    CStatic m_staticImage;
    CEdit m_editLog;
    CButton m_checkSaveImages;
    CStringA m_strLog;
    CStringA m_strMsg;
    CComPtr<IQuorlCtrl> m_pCtrl;
    short m_nDeviceCount = 0;
    BOOL m_bDeviceOpen = FALSE;
    BOOL m_bTemplateReady = FALSE;
    BOOL m_bFeatureReady = FALSE;
    short m_deviceCodes[kMaxReaders] = {};
    CStringA m_strTemplate;
    CStringA m_strFeature;
    // No event is handled yet: the component's events reach the sink and go no further.
    Sink m_sink{*this, DIID__IQuorlCtrlEvents, LIBID_VemraQuorlLib, 1, 0, std::span<const Sink::Entry>()};
};

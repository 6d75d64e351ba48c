#pragma once
// The main dialog of TestVemraQuorl: the reader list, the device, enrolment, capture and
// comparison buttons, the message log and the image preview, driving the component QuorlCtrl.
#include <windows.h>

#include <array>
#include <span>

#include "VemraQuorl.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/String.h"
#include "component/QuorlDispIds.h"
#include "imaging/PreviewMessage.h"
#include "imaging/StretchImage.h"
#include "readerdialog/MainDialog.h"
#include "readerdialog/ReaderList.h"
#include "readerdialog/SwipePixels.h"
#include "test/FingerDataMessages.h"
#include "test/FingerText.h"
#include "test/resource.h"

class CTestVemraQuorlDlg : public CReaderMainDialog<CTestVemraQuorlDlg>
{
public:
    explicit CTestVemraQuorlDlg(HWND parent = nullptr);
    ~CTestVemraQuorlDlg() override = default;

    // Component events, called by the event sink on this thread.
    virtual HRESULT OnSwipeImage(BSTR image, long length, short width, short height, short step, short quality);
    virtual HRESULT OnFeatureReady(BSTR feature, long param1, long param2, long param3, long param4);
    virtual HRESULT OnTemplateReady(BSTR templ, long param1, long param2, long param3, long param4);
    // Builds, optionally saves, flips and previews one decoded image (top row first).
    int ShowSwipeImage(const SwipePixels& pixels, short width, short height);

    // The start-up's failure texts: the message box when the component cannot be created,
    // the log line when its events cannot be connected.
    static constexpr ReaderStartTexts<char> kStartTexts{
        "Create Quorl COM failure!\n",
        "Quorl COM events not connected (0x%08X): no image or finger data will arrive\r\n"};
    // After the base's start-up: adds the About entry to the window menu and lists the
    // readers; FALSE (no initial focus) when there are none.
    BOOL OnReaderDialogInit();
    // Closing calls to the component when the window goes (the base then lets it go).
    void CloseReader(IQuorlCtrl& ctrl);
    // The log: appends `text` to m_strLog and shows the end of it.
    void AppendLog(CStringA text);

    static constexpr auto OwnMessageMap()
    {
        using D = CTestVemraQuorlDlg;
        return std::to_array<MessageMapEntry<D>>({
            {WM_SYSCOMMAND, &D::OnSysCommand},
            {WM_COMMAND, BN_CLICKED, IDC_AUTO_OPEN_DEVICE, &D::OnAutoOpenDevice},
            {WM_COMMAND, BN_CLICKED, IDC_CLOSE_DEVICE, &D::OnCloseDevice},
            {WM_COMMAND, BN_CLICKED, IDC_REG_FINGER, &D::OnRegFinger},
            {WM_COMMAND, BN_CLICKED, IDC_STOP_REG_FINGER, &D::OnStopRegFinger},
            {WM_COMMAND, BN_CLICKED, IDC_VERIFY_FINGER, &D::OnVerifyFinger},
            {WM_COMMAND, BN_CLICKED, IDC_STOP_VERIFY, &D::OnStopVerify},
            {WM_COMMAND, BN_CLICKED, IDCANCEL, &D::OnExit},
            {kShowTemplateDataMessage, &D::OnShowTemplateData},
            {kShowFeatureDataMessage, &D::OnShowFeatureData},
            {WM_COMMAND, BN_CLICKED, IDC_VERIFY, &D::OnVerify},
        });
    }

private:
    // Adds the About entry (a separator, then string 101) to the window menu.
    void AddAboutToWindowMenu() const;
    // Starts an enrolment or a capture, logging the separator, then the prompt or the failure.
    using CaptureCall = HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*)(short*);
    void StartCapture(CaptureCall start, const char* prompt);
    // A template or feature text arrived: logs, keeps a non-null text, sets its flag and asks
    // for the Finger Data dialog.
    void KeepReadyText(BSTR text, const char* line, FingerText& kept, BOOL& ready, UINT showMessage);
    // Shows `kept` in a Finger Data dialog and takes back what the dialog gives back when it ends.
    void ShowFingerData(FingerText& kept);

    // Window messages.
    bool OnSysCommand(WPARAM command, LPARAM);
    // Device buttons.
    void OnAutoOpenDevice();
    void OnCloseDevice();
    void OnExit();
    // Enrolment, capture and comparison buttons.
    void OnRegFinger();
    void OnStopRegFinger();
    void OnVerifyFinger();
    void OnStopVerify();
    void OnVerify();
    // The Finger Data dialog, opened by the ready events' messages.
    LRESULT OnShowTemplateData(WPARAM, LPARAM);
    LRESULT OnShowFeatureData(WPARAM, LPARAM);

    CStringA m_strLog;
    CStringA m_strMsg;
    FingerText m_strTemplate;
    FingerText m_strFeature;
};

#pragma once
// The main dialog of sample_VemraQuorl: the reader list, the device and capture buttons,
// the image preview and the message log, driving the component QuorlCtrl.
#include <windows.h>

#include <array>
#include <initializer_list>

#include "VemraQuorl.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/String.h"
#include "component/QuorlDispIds.h"
#include "imaging/PreviewMessage.h"
#include "imaging/StretchImage.h"
#include "readerdialog/MainDialog.h"
#include "readerdialog/SwipePixels.h"
#include "sample/resource.h"

class Csample_VemraQuorlDlg : public CReaderMainDialog<Csample_VemraQuorlDlg>
{
public:
    Csample_VemraQuorlDlg();
    ~Csample_VemraQuorlDlg() override = default;

    // Component events, called by the event sink on this thread.
    virtual HRESULT OnSwipeImage(BSTR image, long length, short width, short height, short step, short quality);
    virtual HRESULT OnFeatureReady(BSTR feature, long param1, long param2, long param3, long param4);
    virtual HRESULT OnTemplateReady(BSTR templ, long param1, long param2, long param3, long param4);
    // Flips, builds, optionally saves and previews one decoded image (top row first).
    int ShowSwipeImage(SwipePixels& pixels, short width, short height);

    // The start-up's failure texts: the message box when the component cannot be created,
    // the log line when its events cannot be connected.
    static constexpr ReaderStartTexts<wchar_t> kStartTexts{
        L"Zemi组件创建失败，您是否已经安装成功？请修复或联系相关工程师\n",
        L"组件事件连接失败（0x%08X），收不到指纹图像、模板和特征\r\n"};
    // After the base's start-up: lists the readers; FALSE (no initial focus) when there are none.
    BOOL OnReaderDialogInit();
    // Closing calls to the component when the window goes (the base then lets it go).
    void CloseReader(IQuorlCtrl& ctrl);
    // The log: appends `text` to m_strLog and shows the end of it.
    void AppendLog(CStringW text);

    static constexpr auto OwnMessageMap()
    {
        using D = Csample_VemraQuorlDlg;
        return std::to_array<MessageMapEntry<D>>({
            {WM_COMMAND, BN_CLICKED, IDC_START_GET_FEATURE, &D::OnStartGetFeature},
            {WM_COMMAND, BN_CLICKED, IDC_STOP_GET_FEATURE, &D::OnStopGetFeature},
            {WM_COMMAND, BN_CLICKED, IDC_START_GET_TEMPLATE, &D::OnStartGetTemplate},
            {WM_COMMAND, BN_CLICKED, IDC_STOP_GET_TEMPLATE, &D::OnStopGetTemplate},
            {WM_COMMAND, BN_CLICKED, IDC_COMPARE_FINGER, &D::OnCompareFinger},
            {WM_COMMAND, BN_CLICKED, IDC_SELECT_MODEL, &D::OnSelectModel},
            {WM_COMMAND, BN_CLICKED, IDC_AUTO_OPEN_DEVICE, &D::OnAutoOpenDevice},
            {WM_COMMAND, BN_CLICKED, IDC_CLOSE_DEVICE, &D::OnCloseDevice},
            {WM_COMMAND, BN_CLICKED, IDC_OPEN_SENSOR, &D::OnOpenSensor},
            {WM_COMMAND, BN_CLICKED, IDC_SAVE_IMAGES, &D::OnSaveImagesClicked},
            {WM_COMMAND, BN_CLICKED, IDCANCEL, &D::OnExit},
        });
    }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Opens the selected reader; logs its details, or the failure with its result code.
    void OpenSelectedDevice(const wchar_t* failureFormat);
    // Logs the serial number, identifier, pid, vid and device code of the open reader.
    void LogDeviceDetails();
    // Starts or stops a capture or an enrolment, logging as each button does.
    using CaptureCall = HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*)(short*);
    void StartCapture(CaptureCall start, const wchar_t* failureFormat, std::initializer_list<const wchar_t*> prompts);
    void StopCapture(CaptureCall stop, const wchar_t* line);
    // A feature or template text arrived: logs, keeps a non-null text, sets its flag.
    void KeepReadyText(BSTR text, const wchar_t* line, CStringW& kept, BOOL& ready);
    // Writes the current BMP image to the next "c:\<code>-<n>.bmp".
    void SaveSwipeImage();

    // Device buttons.
    void OnAutoOpenDevice();
    void OnSelectModel();
    void OnOpenSensor();
    void OnCloseDevice();
    void OnExit();
    // Capture buttons.
    void OnStartGetFeature();
    void OnStopGetFeature();
    void OnStartGetTemplate();
    void OnStopGetTemplate();
    void OnCompareFinger();
    void OnSaveImagesClicked() {}

    CStringW m_strLog;
    CStringW m_strMsg;
    short m_nSensorCount = 0;
    CStringW m_strTemplate;
    CStringW m_strFeature;
    CEdit m_editSensorIndex;
};

// The frame of the main dialog: construction, initialisation, the log, painting and tear-down.
#include "sample/sample_VemraQuorlDlg.h"

#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"
#include "readerdialog/ReaderList.h"

Csample_VemraQuorlDlg::Csample_VemraQuorlDlg()
    : CReaderMainDialog(IDD_SAMPLE_VEMRAQUORL_DIALOG, IDR_MAINFRAME,
                        {IDC_DEVICE_LIST, IDC_IMAGE, IDC_LOG, IDC_SAVE_IMAGES})
{
}

void Csample_VemraQuorlDlg::DoDataExchange(CDataExchange& dx)
{
    CReaderMainDialog::DoDataExchange(dx);
    // IDC_SENSOR_INDEX is not among the ids given to the base's constructor, so its edit control
    // is attached here.
    DDX_Control(dx, IDC_SENSOR_INDEX, m_editSensorIndex);
}

BOOL Csample_VemraQuorlDlg::OnReaderDialogInit()
{
    if (!ListReaders(*m_pCtrl, std::span(m_deviceCodes), m_nDeviceCount, m_listDevices,
                     L"当前电脑中可用的设备有 %d 个：\r\n", m_strMsg,
                     [this](const CStringW& text) { AppendLog(text); }))
        return FALSE;

    m_bDeviceOpen = FALSE;
    return TRUE;
}

void Csample_VemraQuorlDlg::AppendLog(CStringW text)
{
    AppendLogText(m_editLog, m_strLog, text.view());
}

void Csample_VemraQuorlDlg::CloseReader(IQuorlCtrl& ctrl)
{
    // The device is closed only when it was opened, and before UninitDevice, which runs either
    // way. Its result is not looked at.
    if (m_bDeviceOpen)
        ctrl.CloseDeviceEx();
    short result = 0;
    ctrl.UninitDevice(&result);
}

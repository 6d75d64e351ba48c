// The device buttons of the main dialog: automatic opening, closing, and Exit.
#include "classlib/WinApp.h"
#include "readerdialog/DeviceDetails.h"
#include "readerdialog/LogText.h"
#include "test/TestVemraQuorlDlg.h"

namespace
{
// Both the initialisation and the opening report a failure with this line.
constexpr char kInitFailure[] = "Deivce COM init failure:%d\r\n";
} // namespace

void CTestVemraQuorlDlg::OnAutoOpenDevice()
{
    if (m_bDeviceOpen)
    {
        AfxMessageBox("A being used device,please close device firstly!", MB_OK);
        return;
    }
    short result = 0;
    m_pCtrl->AutoSelectDevice(&result);
    if (result < 0)
    {
        AfxMessageBox("No find a device!", MB_OK);
        return;
    }
    m_pCtrl->InitDevice(&result);
    if (result < 0)
    {
        m_strMsg.Format(kInitFailure, result);
        AppendLog(m_strMsg);
        return;
    }
    AppendLog("Deivce COM init successfully\r\n");
    // A failed open leaves the initialisation in place.
    m_pCtrl->OpenDevice(&result);
    if (result < 0)
    {
        m_strMsg.Format(kInitFailure, result);
        AppendLog(m_strMsg);
        return;
    }

    static constexpr DeviceDetailTexts<char> kTexts{
        kSeparator<char>, "Device info:\r\n", "sn:%s\r\n",        "当前设备的设备标识为：%s\r\n",
        "pid:%d\r\n",     "vid:%d\r\n",       "DeviceCode:%d\r\n"};
    LogDeviceDetails(*m_pCtrl, kTexts, m_strMsg, [this](const CStringA& text) { AppendLog(text); });

    m_bDeviceOpen = TRUE;
    m_bTemplateReady = FALSE;
    m_bFeatureReady = FALSE;
}

void CTestVemraQuorlDlg::OnCloseDevice()
{
    short result = 0;
    if (m_bDeviceOpen)
        m_pCtrl->CloseDevice(&result);
    // Uninitialised in every case, also when nothing was open.
    m_pCtrl->UninitDevice(&result);
    m_bDeviceOpen = FALSE;
    AppendLog("Close device\r\n");
    AppendLog(kSeparator<char>);
}

void CTestVemraQuorlDlg::OnExit()
{
    OnCloseDevice();
    CDialog::OnCancel();
}

// The frame of the main dialog: construction, initialisation, the log, painting and tear-down.
#include "sample/sample_VemraQuorlDlg.h"

#include "classlib/Handle.h"
#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"
#include "readerdialog/ReaderList.h"

Csample_VemraQuorlDlg::Csample_VemraQuorlDlg()
    : CReaderMainDialog(IDD_SAMPLE_VEMRAQUORL_DIALOG, IDR_MAINFRAME)
{
}

void Csample_VemraQuorlDlg::DoDataExchange(CDataExchange& dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMAGE, m_staticImage);
    DDX_Control(dx, IDC_DEVICE_LIST, m_listDevices);
    DDX_Control(dx, IDC_LOG, m_editLog);
    DDX_Control(dx, IDC_SENSOR_INDEX, m_editSensorIndex);
    DDX_Control(dx, IDC_SAVE_IMAGES, m_checkSaveImages);
}

BOOL Csample_VemraQuorlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // The black frame becomes a centred bitmap display for the preview.
    m_staticImage.ModifyStyle(SS_TYPEMASK, SS_BITMAP | SS_CENTERIMAGE);

    m_pCtrl.Release();
    if (FAILED(::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                  reinterpret_cast<void**>(&m_pCtrl))))
    {
        AfxMessageBox(L"Zemi组件创建失败，您是否已经安装成功？请修复或联系相关工程师\n");
        CDialog::OnCancel();
        return FALSE;
    }
    // Without a connection the dialog simply receives no events.
    m_sink.Advise(m_pCtrl);

    if (!ListReaders(*m_pCtrl, std::span(m_deviceCodes), m_nDeviceCount, m_listDevices,
                     L"当前电脑中可用的设备有 %d 个：\r\n", m_strMsg, [this](const CStringW& text) { AppendLog(text); }))
        return FALSE;

    m_bDeviceOpen = FALSE;
    return TRUE;
}

void Csample_VemraQuorlDlg::AppendLog(CStringW text)
{
    AppendLogText(m_editLog, m_strLog, text.view());
}

void Csample_VemraQuorlDlg::OnDestroy()
{
    // The last preview belongs to the dialog once the image control lets it go.
    UniqueBitmap lastPreview(m_staticImage.SetBitmap(nullptr));

    if (!m_pCtrl)
        return;
    if (m_bDeviceOpen)
        m_pCtrl->CloseDeviceEx();
    short result = 0;
    m_pCtrl->UninitDevice(&result);
    m_sink.Unadvise();
    m_pCtrl.Release();
}

// The frame of the main dialog: construction, initialisation, the log, painting and tear-down.
#include "sample/sample_VemraQuorlDlg.h"

#include <algorithm>
#include <iterator>

#include "classlib/Bstr.h"
#include "classlib/Handle.h"
#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"

Csample_VemraQuorlDlg::Csample_VemraQuorlDlg()
    : CDialogImpl(IDD_SAMPLE_VEMRAQUORL_DIALOG),
      m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)))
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

    std::fill(std::begin(m_deviceCodes), std::end(m_deviceCodes), short{0});
    m_nDeviceCount = 0;
    m_pCtrl->EnumDevices(m_deviceCodes, &m_nDeviceCount);
    if (m_nDeviceCount <= 0)
    {
        m_strMsg.Format(L"当前电脑中可用的设备有 %d 个：\r\n", 0);
        AppendLog(m_strMsg);
        return FALSE;
    }
    m_strMsg.Format(L"当前电脑中可用的设备有 %d 个：\r\n", m_nDeviceCount);
    AppendLog(m_strMsg);
    // A larger reported count than the array holds lists only the codes it holds.
    const int listed = std::min<int>(m_nDeviceCount, static_cast<int>(std::size(m_deviceCodes)));
    for (int i = 0; i < listed; ++i)
    {
        CComBSTR name;
        m_pCtrl->GetDeviceName(m_deviceCodes[i], &name);
        m_strMsg.Format(L"%s\r\n", name.c_str());
        const int line = m_listDevices.AddString(m_strMsg);
        m_listDevices.SetItemDataPtr(line, &m_deviceCodes[i]);
        AppendLog(m_strMsg);
    }
    if (m_listDevices.GetCount() > 0)
        m_listDevices.SetCurSel(0);

    m_bDeviceOpen = FALSE;
    return TRUE;
}

void Csample_VemraQuorlDlg::AppendLog(CStringW text)
{
    AppendLogText(m_editLog, m_strLog, text.view());
}

void Csample_VemraQuorlDlg::OnPaint()
{
    // Not minimised: the dialog's default painting follows this handler.
    if (!IsIconic())
        return;
    PaintDc dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.get()));
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIcon(dc.get(), x, y, m_hIcon);
}

LRESULT Csample_VemraQuorlDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hIcon);
}

LRESULT Csample_VemraQuorlDlg::OnUpdateDialogData(WPARAM, LPARAM)
{
    UpdateData(FALSE);
    return 0;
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

// The frame of the main dialog: construction, initialisation, the log, the window menu,
// painting and tear-down.
#include "test/TestVemraQuorlDlg.h"

#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"
#include "test/AboutDlg.h"

static_assert((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX && IDM_ABOUTBOX < 0xF000,
              "a window-menu command keeps its low four bits free and stays below the system's own");

CTestVemraQuorlDlg::CTestVemraQuorlDlg(HWND parent)
    : CReaderMainDialog(IDD_TESTVEMRAQUORL_DIALOG, IDR_MAINFRAME, parent)
{
}

void CTestVemraQuorlDlg::DoDataExchange(CDataExchange& dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEVICE_LIST, m_listDevices);
    DDX_Control(dx, IDC_IMAGE, m_staticImage);
    DDX_Control(dx, IDC_LOG, m_editLog);
    DDX_Control(dx, IDC_SAVE_IMAGES, m_checkSaveImages);
}

BOOL CTestVemraQuorlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    AddAboutToWindowMenu();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // The black frame (its kind in the low four style bits) becomes a centred bitmap display
    // for the preview.
    m_staticImage.ModifyStyle(0x000F, SS_BITMAP | SS_CENTERIMAGE);

    m_pCtrl.Release();
    if (FAILED(::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                  reinterpret_cast<void**>(&m_pCtrl))))
    {
        AfxMessageBox("Create Quorl COM failure!\n", MB_OK);
        CDialog::OnCancel();
        return FALSE;
    }
    // Without a connection the dialog simply receives no events.
    m_sink.Advise(m_pCtrl);

    if (!ListReaders(*m_pCtrl, std::span(m_deviceCodes), m_nDeviceCount, m_listDevices, "Find %d Devices：\r\n",
                     m_strMsg, [this](const CStringA& text) { AppendLog(text); }))
        return FALSE;

    m_bDeviceOpen = FALSE;
    return TRUE;
}

void CTestVemraQuorlDlg::AddAboutToWindowMenu() const
{
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu)
        return;
    char text[256] = {};
    if (::LoadStringA(::GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text) <= 0)
        return;
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, IDM_ABOUTBOX, text);
}

void CTestVemraQuorlDlg::AppendLog(CStringA text)
{
    AppendLogText(m_editLog, m_strLog, text.view());
}

bool CTestVemraQuorlDlg::OnSysCommand(WPARAM command, LPARAM)
{
    if ((command & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CAboutDlg about;
    about.DoModal();
    return true;
}

void CTestVemraQuorlDlg::OnDestroy()
{
    if (!m_pCtrl)
        return;
    // An open reader is closed, but not uninitialised, when the window goes by any route.
    if (m_bDeviceOpen)
    {
        short result = 0;
        m_pCtrl->CloseDevice(&result);
    }
    m_sink.Unadvise();
    m_pCtrl.Release();
}

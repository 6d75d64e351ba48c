// The frame of the main dialog: construction, initialisation, the log, the window menu,
// painting and tear-down.
#include "test/TestVemraQuorlDlg.h"

#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"
#include "test/AboutDlg.h"

static_assert((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX && IDM_ABOUTBOX < 0xF000,
              "a window-menu command keeps its low four bits free and stays below the system's own");

CTestVemraQuorlDlg::CTestVemraQuorlDlg(HWND parent)
    : CReaderMainDialog(IDD_TESTVEMRAQUORL_DIALOG, IDR_MAINFRAME,
                        {IDC_DEVICE_LIST, IDC_IMAGE, IDC_LOG, IDC_SAVE_IMAGES}, parent)
{
}

BOOL CTestVemraQuorlDlg::OnReaderDialogInit()
{
    // Done before the readers are listed, so the entry is there even when none is found.
    AddAboutToWindowMenu();
    if (!ListReaders(*m_pCtrl, std::span(m_deviceCodes), m_nDeviceCount, m_listDevices, "Find %d Devices：\r\n",
                     m_strMsg, [this](const CStringA& text) { AppendLog(text); }))
        return FALSE;

    m_bDeviceOpen = FALSE;
    return TRUE;
}

void CTestVemraQuorlDlg::AddAboutToWindowMenu() const
{
    // FALSE gives this window's own copy of the menu, which may be changed; TRUE would reset it to
    // the default.
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu)
        return;
    char text[256] = {};
    // Loaded before anything is appended, so a missing string leaves no stray separator in the
    // menu.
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
    // Windows uses the low four bits of a WM_SYSCOMMAND value itself, so they are masked off
    // before comparing.
    if ((command & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CAboutDlg about;
    about.DoModal();
    return true;
}

// Exit has already gone through OnCloseDevice, which clears m_bDeviceOpen, so the reader is not
// closed a second time here. The result is not looked at.
void CTestVemraQuorlDlg::CloseReader(IQuorlCtrl& ctrl)
{
    // An open reader is closed, but not uninitialised, when the window goes by any route.
    if (m_bDeviceOpen)
    {
        short result = 0;
        ctrl.CloseDevice(&result);
    }
}

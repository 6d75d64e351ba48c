/*
 * Runs a scenario inside a live dialog: showing it posts kRunScenario once, the handler calls the
 * scenario, then posts an IDCANCEL click so that DoModal can return. RunInMainDialog does this
 * with the dialog set as the application's main window.
 */
#include "ScenarioDialog.h"

#include "TestDialogs.h"
#include "classlib/WinApp.h"

CScenarioDlg::CScenarioDlg(HWND parent) : CDialogImpl(IDD_TEST_DIALOG, parent) {}

void CScenarioDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_TEST_EDIT, m_edit);
    DDX_Control(dx, IDC_TEST_LIST, m_list);
    DDX_Text(dx, IDC_TEST_EDIT, m_text);
    if (m_maxChars)
        DDV_MaxChars(dx, m_text, m_maxChars);
}

void CScenarioDlg::OnShowWindow()
{
    // Showing activates the dialog; the posted message arrives after that.
    if (!m_shown)
        ::PostMessageA(m_hWnd, kRunScenario, 0, 0);
    m_shown = true;
}

void CScenarioDlg::OnRunScenario()
{
    m_activeWhenRun = ::GetActiveWindow() == m_hWnd;
    if (m_scenario)
        m_scenario(*this);
    // Skipped when the scenario has already left the dialog without a window.
    if (m_hWnd)
        ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void RunInMainDialog(const std::function<void(CScenarioDlg& main)>& inside)
{
    CWinApp app;
    CScenarioDlg main;
    // Set before DoModal, so that the scenario already finds a main window.
    app.m_pMainWnd = &main;
    main.m_scenario = inside;
    main.DoModal();
}

// The application object's start-up and ending, and the two kinds of message box.
#include <gtest/gtest.h>

#include "TestDialogs.h"
#include "classlib/Dialog.h"
#include "classlib/WinApp.h"
#include "MessageBoxWatcher.h"

namespace
{
// Runs AfxWinMain against an application object that counts calls, and opens message boxes from
// inside a modal dialog while a MessageBoxWatcher reads and closes them. InitInstance posts
// WM_QUIT with code 7 before any loop exists, so a loop started afterwards ends with 7.
// ExitInstance adds 100 to the base result, which lets the return value show the path taken: 100
// without a loop, 107 with one.
class CTestApp : public CWinApp
{
public:
    explicit CTestApp(BOOL initResult, const wchar_t* name = nullptr) : CWinApp(name), m_initResult(initResult) {}

    BOOL InitInstance() override
    {
        ++m_inits;
        // Ends the message loop, if one runs, with exit code 7.
        ::PostQuitMessage(7);
        return m_initResult;
    }
    int ExitInstance() override
    {
        ++m_exits;
        return CWinApp::ExitInstance() + 100;
    }
    int Run() override
    {
        ++m_runs;
        return CWinApp::Run();
    }

    BOOL m_initResult;
    int m_inits = 0, m_exits = 0, m_runs = 0;
};

// Leaves the WM_QUIT a test posted out of the next test's way.
void DropQuitMessage()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
}

TEST(WinApp, InitInstanceFalseEndsWithoutMessageLoop)
{
    CTestApp app(FALSE);
    EXPECT_EQ(AfxWinMain(), 100);
    EXPECT_EQ(app.m_inits, 1);
    EXPECT_EQ(app.m_runs, 0);
    EXPECT_EQ(app.m_exits, 1);
    // No loop has run here, so the posted WM_QUIT is still waiting.
    DropQuitMessage();
}

TEST(WinApp, InitInstanceTrueRunsTheMessageLoopUntilQuit)
{
    CTestApp app(TRUE);
    EXPECT_EQ(AfxWinMain(), 107);
    EXPECT_EQ(app.m_runs, 1);
    EXPECT_EQ(app.m_exits, 1);
}

TEST(WinApp, ProgramNameIsTheFileNameWithoutExtension)
{
    CTestApp app(FALSE);
    EXPECT_EQ(AfxGetApp(), &app);
    AfxWinMain();
    DropQuitMessage();
    EXPECT_EQ(AfxGetAppName(), CStringW(L"classlib_tests"));
    // Both objects are alive now; the name must come from the one constructed last, without
    // another AfxWinMain.
    CTestApp named(FALSE, L"Named");
    EXPECT_EQ(AfxGetAppName(), CStringW(L"Named"));
}

class CBoxDlg : public CDialogImpl<CBoxDlg>
{
public:
    CBoxDlg() : CDialogImpl(IDD_TEST_DIALOG) {}
    static constexpr auto MessageMap() { return std::array<MessageMapEntry<CBoxDlg>, 0>{}; }
    BOOL OnInitDialog() override
    {
        // Kept so that the box's owner can be compared after the dialog has gone.
        m_self = m_hWnd;
        // The watcher must be running before the box opens, since the call that shows the box
        // returns only after it is closed.
        MessageBoxWatcher watcher(m_hWnd);
        if (m_application)
            AfxMessageBox(L"应用程序消息");
        else
            MessageBox(L"对话框消息");
        m_seen = watcher.Result();
        EndDialog(IDOK);
        return TRUE;
    }
    bool m_application = false;
    HWND m_self = nullptr;
    SeenMessageBox m_seen;
};

TEST(MessageBoxes, ApplicationBoxIsOwnedByTheMainWindowAndHasAnIcon)
{
    for (const bool mainWindowSet : {true, false})
    {
        CTestApp app(FALSE);
        CBoxDlg dlg;
        // Without a main window the box must have no owner, even though a dialog is open.
        app.m_pMainWnd = mainWindowSet ? &dlg : nullptr;
        dlg.m_application = true;
        dlg.DoModal();
        EXPECT_TRUE(dlg.m_seen.seen);
        EXPECT_EQ(dlg.m_seen.text, L"应用程序消息");
        EXPECT_EQ(dlg.m_seen.caption, L"classlib_tests");
        EXPECT_EQ(dlg.m_seen.owner, mainWindowSet ? dlg.m_self : nullptr);
        EXPECT_TRUE(dlg.m_seen.hasIcon);
    }
}

TEST(MessageBoxes, DialogBoxIsOwnedByTheDialogAndHasNoIcon)
{
    // This test makes no application object, yet the caption must still be the program's name.
    CBoxDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(dlg.m_seen.seen);
    EXPECT_EQ(dlg.m_seen.text, L"对话框消息");
    EXPECT_EQ(dlg.m_seen.caption, L"classlib_tests");
    EXPECT_EQ(dlg.m_seen.owner, dlg.m_self);
    EXPECT_FALSE(dlg.m_seen.hasIcon);
}

} // namespace

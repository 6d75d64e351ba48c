// Owners of what is started without a parent window: the main dialog, or the dialog last
// active above it. A dialog so started disables the main dialog; a message box raised
// inside it belongs to it, not to the disabled main dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "MessageBoxWatcher.h"
#include "ScenarioDialog.h"
#include "classlib/WinApp.h"

namespace
{
const HWND kUnset = reinterpret_cast<HWND>(-1);

TEST(Owners, DialogWithoutParentIsOwnedByTheMainDialogAndDisablesIt)
{
    HWND mainWnd = nullptr, mainOwner = kUnset, dataOwner = kUnset, innerOwner = kUnset, dataWnd = nullptr;
    BOOL mainEnabledMeanwhile = TRUE, mainEnabledAfter = FALSE, dataEnabledMeanwhile = TRUE;
    bool mainActive = false, dataActive = false, innerActive = false;
    RunInMainDialog([&](CScenarioDlg& main) {
        mainWnd = main.m_hWnd;
        mainOwner = ::GetWindow(main.m_hWnd, GW_OWNER);
        mainActive = main.m_activeWhenRun;
        CScenarioDlg data;
        data.m_scenario = [&](CScenarioDlg& d) {
            dataWnd = d.m_hWnd;
            dataOwner = ::GetWindow(d.m_hWnd, GW_OWNER);
            mainEnabledMeanwhile = ::IsWindowEnabled(main.m_hWnd);
            CScenarioDlg inner; // a dialog opened from the data dialog, again without parent
            inner.m_scenario = [&](CScenarioDlg& i) {
                innerOwner = ::GetWindow(i.m_hWnd, GW_OWNER);
                dataEnabledMeanwhile = ::IsWindowEnabled(d.m_hWnd);
            };
            inner.DoModal();
            innerActive = inner.m_activeWhenRun;
        };
        data.DoModal();
        dataActive = data.m_activeWhenRun;
        mainEnabledAfter = ::IsWindowEnabled(main.m_hWnd);
    });
    EXPECT_TRUE(mainActive && dataActive && innerActive) << "each dialog is active while open";
    EXPECT_EQ(mainOwner, nullptr);
    EXPECT_EQ(dataOwner, mainWnd);
    EXPECT_FALSE(mainEnabledMeanwhile);
    EXPECT_EQ(innerOwner, dataWnd);
    EXPECT_FALSE(dataEnabledMeanwhile);
    EXPECT_TRUE(mainEnabledAfter);
}

// A dialog object whose window is not open: its message box has no window of its own.
int WindowlessDialogBox(const char* text)
{
    const CScenarioDlg unopened;
    return unopened.MessageBox(text);
}

TEST(Owners, MessageBoxesBelongToTheDialogLastActiveAboveTheMainDialog)
{
    struct Raise
    {
        const char* name;
        std::function<int(const char*)> show;
    };
    const Raise raises[] = {
        {"application box", [](const char* text) { return AfxMessageBox(text); }},
        {"wide application box", [](const char* text) { return AfxMessageBox(ToWide(text).GetString()); }},
        {"box of a dialog without window", WindowlessDialogBox},
    };
    enum class Where
    {
        InsideDataDialog, // a dialog opened from the main dialog is open
        AfterDataDialog,  // that dialog has been closed again
        NoMainWindow,     // the application has no main window
    };
    for (const Raise& raise : raises)
    {
        for (const Where where : {Where::InsideDataDialog, Where::AfterDataDialog, Where::NoMainWindow})
        {
            SCOPED_TRACE(testing::Message() << raise.name << ", case " << static_cast<int>(where));
            HWND expectedOwner = kUnset;
            SeenMessageBox box;
            // Shows the box while `openDialogs` are open; `owner` is the owner it should get.
            const auto showFrom = [&](std::vector<HWND> openDialogs, HWND owner) {
                expectedOwner = owner;
                MessageBoxWatcher watcher(std::move(openDialogs));
                raise.show("设备未打开");
                box = watcher.Result();
            };
            if (where == Where::NoMainWindow)
            {
                CWinApp app;
                CScenarioDlg alone;
                alone.m_scenario = [&](CScenarioDlg& d) { showFrom({d.m_hWnd}, nullptr); };
                alone.DoModal();
            }
            else
            {
                RunInMainDialog([&](CScenarioDlg& main) {
                    CScenarioDlg data;
                    if (where == Where::InsideDataDialog)
                        data.m_scenario = [&](CScenarioDlg& d) { showFrom({main.m_hWnd, d.m_hWnd}, d.m_hWnd); };
                    data.DoModal();
                    if (where == Where::AfterDataDialog)
                        showFrom({main.m_hWnd}, main.m_hWnd);
                });
            }
            EXPECT_TRUE(box.seen);
            EXPECT_EQ(box.owner, expectedOwner);
            EXPECT_EQ(box.text, L"设备未打开");
            EXPECT_EQ(box.caption, L"classlib_ansi_tests");
        }
    }
}
} // namespace

// The about box of TestVemraQuorl, opened from the window menu's command: owned by the main
// dialog, which waits disabled until the box is closed, and nothing else happens.
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/DialogWindow.h"

#include <gtest/gtest.h>

using namespace testvemraquorl_e2e;

namespace {

struct AboutRun
{
    WPARAM lowBits;    // the system's bits of the window-menu command, ignored by the program
    bool closeBox;     // closed by its close box (WM_CLOSE, as Escape: Cancel) instead of OK
};

TEST(TestAboutBox, WindowMenuCommandOpensItOwnedByTheMainDialogWhichWaitsDisabled)
{
    TestRun run(kBaseScenario);
    auto& program = run.Program();
    run.AutoOpen();
    const std::string log = run.Log();
    const size_t mark = run.JournalMark();
    const harness::DialogWindow main = program.MainDialog();
    for (const AboutRun& about : {AboutRun{0x0, false}, AboutRun{0xF, true}, AboutRun{0x3, false}})
    {
        SCOPED_TRACE(about.lowBits);
        ::PostMessageW(main.Handle(), WM_SYSCOMMAND, kAboutCommand | about.lowBits, 0);
        const harness::DialogWindow box = program.WaitForDialog(L"关于 TestVemraQuorl");
        EXPECT_EQ(harness::GetTextBytes(box.Handle()), Cp936("关于 TestVemraQuorl"));
        EXPECT_EQ(box.Owner(), main.Handle());
        EXPECT_FALSE(main.IsEnabled());
        EXPECT_EQ(box.TextBytes(IDOK), Cp936("确定"));
        if (about.closeBox)
            ::PostMessageW(box.Handle(), WM_CLOSE, 0, 0);
        else
            box.Click(IDOK);
        box.WaitUntilClosed();
        EXPECT_TRUE(main.IsEnabled());
    }
    EXPECT_EQ(run.Log(), log);
    EXPECT_TRUE(run.CallsSince(mark).empty());
    // The reader is still open: the dialog goes on as before.
    EXPECT_EQ(run.ClickAndCalls(id::CloseDevice), (std::vector<std::string>{"CloseDevice", "UninitDevice"}));
}

} // namespace

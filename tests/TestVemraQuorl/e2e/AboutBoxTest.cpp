// The about box of TestVemraQuorl, opened from the window menu's command: owned by the main
// dialog, which waits disabled until the box is closed, and nothing else happens.
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "classlib/Handle.h"
#include "tests/harness/DialogWindow.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

using namespace testvemraquorl_e2e;

namespace
{

struct AboutRun
{
    WPARAM lowBits; // the system's bits of the window-menu command, ignored by the program
    bool closeBox;  // closed by its close box (WM_CLOSE, as Escape: Cancel) instead of OK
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

// The width in pixels of a text in the about box's font (9-point 宋体 at the screen's
// resolution), measured in this process: the program's own font handle is not ours to use.
LONG TextWidthInBoxFont(const std::wstring& text)
{
    const WindowDc screen(nullptr);
    const UniqueFont font(::CreateFontW(-::MulDiv(9, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                        FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                        DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体"));
    const HGDIOBJ old = ::SelectObject(screen.get(), font.get());
    SIZE size{};
    ::GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen.get(), old);
    return size.cx;
}

// The notice line names the release the program belongs to, on one line of its control: a
// longer text would wrap its end out of sight.
TEST(TestAboutBox, NoticeLineNamesTheReleaseWithinItsControl)
{
    TestRun run(kBaseScenario);
    auto& program = run.Program();
    run.AutoOpen();
    ::PostMessageW(program.Dialog(), WM_SYSCOMMAND, kAboutCommand, 0);
    const harness::DialogWindow box = program.WaitForDialog(L"关于 TestVemraQuorl");
    const std::wstring expected = L"读卡器工具 " QUORL_VERSION L" 版";
    HWND notice = nullptr;
    for (HWND child = ::GetWindow(box.Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (harness::GetText(child) == expected)
            notice = child;
    ASSERT_TRUE(notice) << "no control shows " << harness::WideToUtf8(expected);
    RECT client{};
    ::GetClientRect(notice, &client);
    EXPECT_LE(TextWidthInBoxFont(expected), client.right);
    box.Click(IDOK);
    box.WaitUntilClosed();
}

} // namespace

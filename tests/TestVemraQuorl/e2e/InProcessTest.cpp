// TestVemraQuorl's application and main dialog run inside this test program (on a thread of
// their own, as the program runs them on its one thread), for what another process cannot
// see under Wine: the window menu, the log as the window goes, COM after the end.
#include "test/TestVemraQuorl.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/Poll.h"
#include "tests/harness/Scenario.h"
#include "tests/harness/Windows.h"
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <thread>

using namespace testvemraquorl_e2e;

namespace
{

// The captured text of the log at the main dialog's WM_DESTROY.
HWND g_watchedDialog = nullptr;
std::string g_logAtDestroy;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) noexcept
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_DESTROY && message->hwnd == g_watchedDialog)
    {
        const HWND log = ::GetDlgItem(message->hwnd, id::Log);
        std::string text(static_cast<size_t>(::GetWindowTextLengthA(log)) + 1, '\0');
        text.resize(static_cast<size_t>(::GetWindowTextA(log, text.data(), static_cast<int>(text.size()))));
        g_logAtDestroy = text;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The application started on a thread of its own, with a scenario for the simulated reader:
// InitInstance, then ExitInstance, as the program's entry point runs them.
class InProcessRun
{
public:
    explicit InProcessRun(std::string_view scenario) : m_scenario(scenario)
    {
        ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", m_scenario.Path().c_str());
        ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", m_journal.Path().c_str());
        m_thread = std::thread([this] {
            m_threadId = ::GetCurrentThreadId();
            m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchDestroy, nullptr, m_threadId);
            m_app.InitInstance();
            m_app.ExitInstance();
            // Whether the program's end left this thread without COM.
            const HRESULT hr = ::CoInitialize(nullptr);
            m_comLeftInitialised = hr == S_FALSE;
            if (SUCCEEDED(hr))
                ::CoUninitialize();
            ::UnhookWindowsHookEx(m_hook);
            m_ended = true;
        });
    }
    InProcessRun(const InProcessRun&) = delete;
    InProcessRun& operator=(const InProcessRun&) = delete;
    ~InProcessRun()
    {
        if (!m_ended)
            for (HWND window : ThreadDialogs())
                ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        harness::PollUntil([&] { return m_ended.load(); }, 5000);
        if (m_ended)
            m_thread.join();
        else
            m_thread.detach(); // a hung dialog: let the test fail rather than hang
        ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", nullptr);
        ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", nullptr);
    }

    // The visible dialogs of the application's thread, the newest first.
    std::vector<HWND> ThreadDialogs() const
    {
        std::vector<HWND> found;
        ::EnumThreadWindows(
            m_threadId,
            [](HWND hwnd, LPARAM param) noexcept {
                wchar_t name[16] = {};
                ::GetClassNameW(hwnd, name, 16);
                if (std::wstring_view(name) == L"#32770" && ::IsWindowVisible(hwnd))
                    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // The dialog whose caption is `caption`, once it is visible.
    HWND WaitForDialog(const std::string& caption)
    {
        HWND dialog = nullptr;
        harness::WaitUntil(
            [&] {
                for (HWND hwnd : ThreadDialogs())
                    if (harness::GetTextBytes(hwnd) == caption)
                        dialog = hwnd;
                return dialog != nullptr;
            },
            "the dialog \"" + caption + "\"");
        return dialog;
    }
    HWND MainDialog()
    {
        HWND dialog = WaitForDialog(kProgramName);
        g_watchedDialog = dialog;
        return dialog;
    }
    std::vector<std::string> Calls() const { return harness::CallsOnly(m_journal.Lines()); }
    // Waits for the application to end; false when it did not.
    bool WaitForEnd()
    {
        return harness::PollUntil([&] { return m_ended.load(); });
    }
    bool ComLeftInitialised() const noexcept { return m_comLeftInitialised; }

private:
    harness::Scenario m_scenario;
    harness::Journal m_journal;
    CTestVemraQuorlApp m_app;
    DWORD m_threadId = 0;
    HHOOK m_hook = nullptr;
    std::atomic<bool> m_ended{false};
    bool m_comLeftInitialised = true;
    std::thread m_thread;
};

std::string MenuString(HMENU menu, int position)
{
    char text[128] = {};
    const int length = ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

TEST(TestMainDialog, ShowsTheProgramIconBigAndSmallAndDragsIt)
{
    InProcessRun run(kBaseScenario);
    const HWND dialog = run.MainDialog();
    const auto icon = [&](WPARAM kind) { return ::SendMessageW(dialog, WM_GETICON, kind, 0); };
    const LRESULT programIcon =
        reinterpret_cast<LRESULT>(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128)));
    ASSERT_NE(programIcon, 0);
    EXPECT_EQ(icon(ICON_BIG), programIcon);
    EXPECT_EQ(icon(ICON_SMALL), programIcon);
    EXPECT_EQ(::SendMessageW(dialog, WM_QUERYDRAGICON, 0, 0), programIcon);
}

TEST(TestWindowMenu, EndsWithASeparatorAndTheAboutEntry)
{
    InProcessRun run(kBaseScenario);
    const HWND dialog = run.MainDialog();
    const HMENU menu = ::GetSystemMenu(dialog, FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    EXPECT_EQ(::GetMenuItemID(menu, count - 1), 16u);
    EXPECT_EQ(MenuString(menu, count - 1), Cp936("关于 TestVemraQuorl(&A)..."));
    EXPECT_EQ(::GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    // The system's own entries come before them, the close command among them.
    EXPECT_NE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Added once.
    int aboutEntries = 0;
    for (int i = 0; i < count; ++i)
        aboutEntries += ::GetMenuItemID(menu, i) == 16u;
    EXPECT_EQ(aboutEntries, 1);
}

TEST(TestWindowMenu, AboutCommandWithAnyLowBitsRunsTheAboutBox)
{
    InProcessRun run(kBaseScenario);
    const HWND dialog = run.MainDialog();
    for (WPARAM lowBits : {0x0, 0x7, 0xF})
    {
        SCOPED_TRACE(lowBits);
        ::PostMessageW(dialog, WM_SYSCOMMAND, kAboutCommand | lowBits, 0);
        const HWND about = run.WaitForDialog(Cp936("关于 TestVemraQuorl"));
        EXPECT_EQ(harness::GetTextBytes(::GetDlgItem(about, IDOK)), Cp936("确定"));
        // Owned by the main dialog, which waits disabled until the box is closed.
        EXPECT_EQ(::GetWindow(about, GW_OWNER), dialog);
        EXPECT_FALSE(::IsWindowEnabled(dialog));
        ::PostMessageW(about, WM_COMMAND, IDOK, 0);
        harness::WaitUntil([&] { return !::IsWindow(about); }, "the about box to close");
        EXPECT_TRUE(::IsWindowEnabled(dialog));
    }
    // Other commands keep the system's handling: minimise and restore the dialog.
    ::SendMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(::IsIconic(dialog));
    ::SendMessageW(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(::IsIconic(dialog));
    EXPECT_EQ(run.ThreadDialogs(), std::vector<HWND>{dialog});
}

// What the log holds as the window goes, by the way the dialog ends with a reader open.
struct LastLog
{
    const char* name;
    UINT command;
    std::string tail; // the end of the log (UTF-8)
    std::vector<std::string> calls;
};

void PrintTo(const LastLog& row, std::ostream* out)
{
    *out << row.name;
}

class TestLastLog : public testing::TestWithParam<LastLog>
{
};

TEST_P(TestLastLog, ShowsTheClosingLinesOnlyWhenExitClosedTheReader)
{
    const LastLog& ending = GetParam();
    InProcessRun run(kBaseScenario);
    const HWND dialog = run.MainDialog();
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id::AutoOpen, BN_CLICKED), 0);
    const size_t mark = run.Calls().size();
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(ending.command, BN_CLICKED), 0);
    ASSERT_TRUE(run.WaitForEnd());
    const std::string expected = Cp936(std::string(kBaseStartupLog) + BaseOpenLog() + ending.tail);
    EXPECT_EQ(g_logAtDestroy, expected) << Utf8(g_logAtDestroy);
    const std::vector<std::string> calls = run.Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end()), ending.calls);
    EXPECT_FALSE(run.ComLeftInitialised()) << "the program's end did not undo COM";
}

INSTANTIATE_TEST_SUITE_P(Endings, TestLastLog,
                         testing::Values(LastLog{"Exit",
                                                 IDCANCEL,
                                                 "Close device\r\n" + kSeparator,
                                                 {"CloseDevice", "UninitDevice", "Unadvise", "Destroyed"}},
                                         LastLog{"Ok", IDOK, "", {"CloseDevice", "Unadvise", "Destroyed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

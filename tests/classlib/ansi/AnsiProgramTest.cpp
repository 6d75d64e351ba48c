// What an ANSI program gets from the class library outside its dialogs: the character set
// of CString, the command-line switches read from ANSI text, the program's name in ANSI.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <type_traits>

#include "MessageBoxWatcher.h"
#include "classlib/CommandLine.h"
#include "classlib/WinApp.h"

static_assert(std::is_same_v<TCHAR, char>, "this program is built without UNICODE");
static_assert(std::is_same_v<CString, CStringA>, "CString follows the program's character set");
static_assert(std::is_same_v<decltype(AfxGetAppName()), CStringA>);

namespace
{
constexpr char kChildVariable[] = "CLASSLIB_ANSI_PARSE_OWN";

// The switches found, as one number (also a child's exit code).
DWORD Flags(const CCommandLineInfo& info)
{
    return 0x100 | static_cast<DWORD>(info.m_nShellCommand) << 4 | (info.m_bRunEmbedded ? 2 : 0) |
           (info.m_bRunAutomated ? 1 : 0) | (info.m_bRegisterPerUser ? 8 : 0);
}

// Started as a child with kChildVariable set, this program parses its own command line
// and ends with the switches it found, before any test runs.
const bool kIsChild = [] {
    if (::GetEnvironmentVariableA(kChildVariable, nullptr, 0) == 0)
        return false;
    CCommandLineInfo info;
    ParseCommandLine(info);
    ::ExitProcess(Flags(info));
}();

DWORD Expected(CCommandLineInfo::ShellCommand command, bool embedded, bool automated = false)
{
    CCommandLineInfo info;
    info.m_nShellCommand = command;
    info.m_bRunEmbedded = embedded;
    info.m_bRunAutomated = automated;
    return Flags(info);
}

TEST(AnsiCommandLine, SwitchesAreFoundInCodePageText)
{
    struct Case
    {
        const char* commandLine;
        DWORD flags;
    };
    // "籠" is 0xBB 0x5C in code page 936: its second byte is a backslash, which must not
    // escape the quote after it.
    const Case cases[] = {
        {"prog.exe /Register", Expected(CCommandLineInfo::AppRegister, false)},
        {"prog.exe -embedding /AUTOMATION", Expected(CCommandLineInfo::FileNew, true, true)},
        {"prog.exe \"C:\\测试\\籠\" /Unregister", Expected(CCommandLineInfo::AppUnregister, false)},
        {"prog.exe /注册 Register", Expected(CCommandLineInfo::FileNew, false)},
    };
    for (const Case& c : cases)
    {
        CCommandLineInfo info;
        ParseCommandLine(info, c.commandLine);
        EXPECT_EQ(Flags(info), c.flags) << c.commandLine;
    }
}

TEST(AnsiCommandLine, ProgramReadsItsOwnCommandLine)
{
    char path[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    std::string commandLine = std::string("\"") + path + "\" \"C:\\测试\\籠\" /Unregister -Embedding";
    ASSERT_TRUE(::SetEnvironmentVariableA(kChildVariable, "1"));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableA(kChildVariable, nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, Expected(CCommandLineInfo::AppUnregister, true));
}

TEST(AnsiProgramName, IsTheFileTitleOrTheApplicationsNameInTheCodePage)
{
    EXPECT_EQ(AfxGetAppName().str(), "classlib_ansi_tests");
    CWinApp named(L"指纹测试");
    EXPECT_EQ(AfxGetAppName().str(), "\xD6\xB8\xCE\xC6\xB2\xE2\xCA\xD4");
    EXPECT_EQ(AfxGetAppName<wchar_t>(), CStringW(L"指纹测试"));
}

TEST(AnsiProgramName, IsTheCaptionOfTheApplicationsBoxes)
{
    CWinApp named(L"指纹测试");
    MessageBoxWatcher watcher;
    AfxMessageBox("请先打开设备");
    const SeenMessageBox& box = watcher.Result();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"指纹测试");
    EXPECT_EQ(box.text, L"请先打开设备");
    EXPECT_EQ(box.owner, nullptr); // no main window
}
} // namespace

#include "tests/harness/Unattended.h"

#include "tests/harness/Poll.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Windows.h"

namespace harness
{

UnattendedOutcome RunUnattended(const std::wstring& exePath, const std::wstring& arguments, DWORD timeoutMs)
{
    ProgramUnderTest program(exePath, {}, arguments);
    UnattendedOutcome outcome;
    outcome.ended = PollUntil(
        [&] {
            outcome.windowSeen = outcome.windowSeen || HasVisibleWindow(program.Pid());
            return program.HasExited();
        },
        timeoutMs);
    if (outcome.ended)
        outcome.exitCode = program.ExitCode();
    return outcome; // the program's destructor terminates it if it is still running
}

bool HasVisibleWindow(DWORD pid)
{
    for (HWND hwnd : TopLevelWindows(pid))
        if (::IsWindowVisible(hwnd))
            return true;
    return false;
}

} // namespace harness

#pragma once
// Runs of a program that is to end by itself without ever showing a window: a registration
// switch, a start by COM.
#include <windows.h>

#include <string>

namespace harness
{

struct UnattendedOutcome
{
    bool ended = false;            // it ended within the time given (else it was terminated)
    bool windowSeen = false;       // a window of it was visible at some moment
    DWORD exitCode = STILL_ACTIVE; // once it ended
};

// Starts the program with `arguments` (no extra environment) and watches it until it ends.
UnattendedOutcome RunUnattended(const std::wstring& exePath, const std::wstring& arguments, DWORD timeoutMs = 30000);

// Whether a top-level window of the process is visible.
bool HasVisibleWindow(DWORD pid);

} // namespace harness

#pragma once
// Polling with a deadline: the programs under test answer asynchronously (events, timers).
#include "tests/harness/HarnessError.h"

#include <windows.h>
#include <string>

namespace harness
{

constexpr DWORD kDefaultTimeoutMs = 10000;

// Calls ready() until it is true or the timeout has passed; true when it became ready.
template <class Ready> bool PollUntil(Ready ready, DWORD timeoutMs = kDefaultTimeoutMs, DWORD intervalMs = 15)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;)
    {
        if (ready())
            return true;
        if (::GetTickCount64() >= deadline)
            return false;
        ::Sleep(intervalMs);
    }
}

// As PollUntil, but a timeout is an error that names what was awaited.
template <class Ready> void WaitUntil(Ready ready, const std::string& what, DWORD timeoutMs = kDefaultTimeoutMs)
{
    if (!PollUntil(ready, timeoutMs))
        throw HarnessError("timed out waiting for " + what);
}

} // namespace harness

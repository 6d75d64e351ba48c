#pragma once
// The memory of a program under test, read from outside its process.
#include <windows.h>

#include <cstddef>

namespace harness {

// The process's resident memory (WorkingSetSize of GetProcessMemoryInfo), in bytes. Wine 8
// reports no PrivateUsage for another process (0), so the working set is the figure to watch.
// Throws HarnessError when it cannot be read.
std::size_t WorkingSetOfProcess(DWORD pid);

// The smallest of a few readings over about a second: memory left behind stays in every
// reading, a passing peak (a repaint of the whole window) does not.
std::size_t SettledWorkingSetOfProcess(DWORD pid);

} // namespace harness

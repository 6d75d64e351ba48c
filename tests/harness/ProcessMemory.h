#pragma once
// The memory of a program under test, read from outside its process.
#include <windows.h>

#include <cstddef>

namespace harness
{

// The process's private bytes, the memory it has committed for itself alone (the heap, GDI
// objects' data, the edit controls' text), in bytes: PrivateUsage of
// PROCESS_MEMORY_COUNTERS_EX. Wine 8 leaves PrivateUsage at 0 for every process and gives
// the figure as PagefileUsage (which Windows sets to the same value): the process's
// anonymous resident memory and swap, which pages of mapped files, such as the system's
// libraries, do not change. Throws HarnessError when it cannot be read.
std::size_t PrivateBytesOfProcess(DWORD pid);

} // namespace harness

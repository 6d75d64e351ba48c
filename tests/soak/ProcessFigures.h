#pragma once
// What a program under a soak holds, read from outside its process.
#include <windows.h>

#include <cstddef>

namespace soak
{

struct ProcessFigures
{
    std::size_t privateBytes = 0; // harness::PrivateBytesOfProcess
    // GetProcessHandleCount; where it answers 0 (Wine 8 does, for every process), the
    // process's entries in the system's handle table.
    DWORD handles = 0;
    DWORD gdiObjects = 0;  // GetGuiResources: Wine 8 answers 0
    DWORD userObjects = 0; // the same
    DWORD windows = 0;     // the process's windows, top-level and child
};

// Throws harness::HarnessError when the process cannot be opened or its memory read.
ProcessFigures ReadProcessFigures(DWORD pid);

} // namespace soak

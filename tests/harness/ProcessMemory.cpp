#include "tests/harness/ProcessMemory.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"

#include <psapi.h>

#include <algorithm>
#include <string>

namespace harness {

std::size_t WorkingSetOfProcess(DWORD pid)
{
    const UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!process || !::GetProcessMemoryInfo(process.get(), &counters, sizeof counters))
        throw HarnessError("cannot read the memory of process " + std::to_string(pid));
    return counters.WorkingSetSize;
}

std::size_t SettledWorkingSetOfProcess(DWORD pid)
{
    std::size_t smallest = WorkingSetOfProcess(pid);
    for (int i = 0; i < 4; ++i)
    {
        ::Sleep(250);
        smallest = std::min(smallest, WorkingSetOfProcess(pid));
    }
    return smallest;
}

} // namespace harness

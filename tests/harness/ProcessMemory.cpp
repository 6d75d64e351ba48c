#include "tests/harness/ProcessMemory.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"

#include <psapi.h>

#include <string>

namespace harness
{

std::size_t PrivateBytesOfProcess(DWORD pid)
{
    const UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!process ||
        !::GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
        throw HarnessError("cannot read the memory of process " + std::to_string(pid));
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

} // namespace harness

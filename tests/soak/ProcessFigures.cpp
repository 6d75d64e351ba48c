#include "tests/soak/ProcessFigures.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/ProcessMemory.h"
#include "tests/harness/Windows.h"

#include <winternl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace soak
{

namespace
{

// The system's handle table as NtQuerySystemInformation gives it (class 64, as documented
// for Windows; Wine fills it from its server).
constexpr auto kExtendedHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(64);
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
// The system writes these records, so field order and sizes must stay as they are: 40 bytes each
// in a 64-bit build.
struct HandleEntry
{
    void* object;
    ULONG_PTR processId;
    ULONG_PTR handleValue;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG handleAttributes;
    ULONG reserved;
};
struct HandleTable
{
    ULONG_PTR count;
    ULONG_PTR reserved;
    // Marks only where the entries begin; count of them follow in the buffer.
    HandleEntry entries[1];
};

// The handles the system's table lists for `pid`; 0 when it cannot be read.
DWORD HandlesInSystemTable(DWORD pid)
{
    std::vector<unsigned char> buffer(1 << 20);
    for (;;)
    {
        ULONG needed = 0;
        const NTSTATUS status = ::NtQuerySystemInformation(kExtendedHandleInformation, buffer.data(),
                                                           static_cast<ULONG>(buffer.size()), &needed);
        // The table can grow between calls, hence the spare 4096 bytes. From 1 MB, a needed size
        // of 3,000,000 gives 3,004,096, more than the doubled 2,097,152. Once the buffer reaches
        // 256 MB, a mismatch counts as a failure and gives 0.
        if (status == kInfoLengthMismatch && buffer.size() < (256u << 20))
        {
            buffer.resize(std::max<std::size_t>(needed + 4096, buffer.size() * 2));
            continue;
        }
        if (status < 0)
            return 0;
        break;
    }
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    DWORD count = 0;
    for (ULONG_PTR i = 0; i < table->count; ++i)
        count += table->entries[i].processId == pid;
    return count;
}

DWORD WindowsOfProcess(DWORD pid)
{
    DWORD count = 0;
    // EnumChildWindows also visits the children of children, so no recursion is needed: a
    // top-level window with 3 children and 2 grandchildren adds 6.
    for (HWND top : harness::TopLevelWindows(pid))
    {
        ++count;
        ::EnumChildWindows(
            top, [](HWND, LPARAM counted) -> BOOL { return ++*reinterpret_cast<DWORD*>(counted), TRUE; },
            reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

} // namespace

ProcessFigures ReadProcessFigures(DWORD pid)
{
    ProcessFigures figures;
    figures.privateBytes = harness::PrivateBytesOfProcess(pid);
    // GetGuiResources needs this access right, and the same handle serves the handle count.
    const UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid));
    if (!process)
        throw harness::HarnessError("cannot open process " + std::to_string(pid));
    if (!::GetProcessHandleCount(process.get(), &figures.handles) || figures.handles == 0)
        figures.handles = HandlesInSystemTable(pid);
    figures.gdiObjects = ::GetGuiResources(process.get(), GR_GDIOBJECTS);
    figures.userObjects = ::GetGuiResources(process.get(), GR_USEROBJECTS);
    figures.windows = WindowsOfProcess(pid);
    return figures;
}

} // namespace soak

#include "Regsvr32.h"

#include "classlib/Handle.h"

#include <windows.h>

namespace recorder_test
{

std::wstring Regsvr32For(int dllBits)
{
    // A 64-bit process sees the 32-bit system folder as syswow64; a 32-bit one sees it as
    // system32, which WoW64 redirects there.
    const bool otherSize = dllBits == 32 && sizeof(void*) == 8;
    return otherSize ? L"C:\\windows\\syswow64\\regsvr32.exe" : L"C:\\windows\\system32\\regsvr32.exe";
}

bool RunToSuccess(const std::wstring& commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    UniqueKernelHandle process(info.hProcess);
    UniqueKernelHandle thread(info.hThread);
    DWORD code = 1;
    if (::WaitForSingleObject(process.get(), 30000) != WAIT_OBJECT_0)
        return false;
    ::GetExitCodeProcess(process.get(), &code);
    return code == 0;
}

} // namespace recorder_test

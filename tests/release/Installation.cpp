#include "tests/release/Installation.h"

#include "classlib/ComPtr.h"
#include "classlib/Handle.h"
#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/Poll.h"
#include "tests/harness/Text.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace release_test
{

namespace
{

// The name NSIS gives the uninstaller's copy in the temporary folder.
constexpr wchar_t kUninstallerCopy[] = L"Un.exe";
// Three minutes, applied separately to a process run and to the wait for the uninstaller's copy.
constexpr DWORD kRunTimeoutMs = 180000;

bool ProcessRuns(const wchar_t* exeName)
{
    UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry))
        if (::lstrcmpiW(entry.szExeFile, exeName) == 0)
            return true;
    return false;
}

std::wstring ShellFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        throw harness::HarnessError("no shell folder " + std::to_string(csidl));
    return path;
}

// Carries two paths down: folder to search in and relative to report. A file two levels down comes
// out as "simreader\scenarios\mine.scenario". Empty subfolders leave no trace in the list.
void CollectFiles(const std::wstring& folder, const std::wstring& relative, std::vector<std::wstring>& files)
{
    WIN32_FIND_DATAW found{};
    const UniqueFind search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!search)
        return;
    do
    {
        const std::wstring name = found.cFileName;
        // Following "." or ".." would make the recursion endless.
        if (name == L"." || name == L"..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectFiles(folder + L"\\" + name, relative + name + L"\\", files);
        else
            files.push_back(relative + name);
    } while (::FindNextFileW(search.get(), &found));
}

} // namespace

std::wstring ProgramFilesX86()
{
    return ShellFolder(CSIDL_PROGRAM_FILESX86);
}
std::wstring CommonProgramsFolder()
{
    return ShellFolder(CSIDL_COMMON_PROGRAMS);
}

unsigned long RunToEnd(const std::wstring& commandLine, unsigned long timeoutMs)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        throw harness::HarnessError("cannot start " + harness::WideToUtf8(commandLine));
    UniqueKernelHandle process(info.hProcess);
    UniqueKernelHandle thread(info.hThread);
    if (::WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0)
    {
        ::TerminateProcess(process.get(), 1);
        throw harness::HarnessError("still running after " + std::to_string(timeoutMs) +
                                    " ms: " + harness::WideToUtf8(commandLine));
    }
    DWORD code = 1;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

void UninstallSilently(const std::wstring& installFolder)
{
    const DWORD code = RunToEnd(L"\"" + installFolder + L"\\uninstall.exe\" /S", kRunTimeoutMs);
    if (code != 0)
        throw harness::HarnessError("the uninstaller ended with code " + std::to_string(code));
    harness::WaitUntil([] { return !ProcessRuns(kUninstallerCopy); }, "the uninstaller's copy to end", kRunTimeoutMs);
}

std::wstring ShortcutTarget(const std::wstring& linkPath)
{
    // Declared before the COM pointers and so destroyed after them: their objects are released
    // while COM is still initialized, on the early returns as well.
    struct Apartment
    {
        Apartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
        ~Apartment() { ::CoUninitialize(); }
    } apartment;
    CComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        throw harness::HarnessError("no shell link object");
    CComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
        FAILED(file->Load(linkPath.c_str(), STGM_READ)))
        return {};
    wchar_t target[MAX_PATH] = {};
    // SLGP_RAWPATH gives the path as stored in the shortcut, with any environment variables
    // unexpanded.
    if (link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK)
        return {};
    return target;
}

unsigned long InstallSilently(const std::wstring& installer, const std::wstring& switches)
{
    // The switches go last because NSIS takes /D= only as the final parameter, unquoted even when
    // the folder has spaces.
    return RunToEnd(L"\"" + installer + L"\" /S " + switches, kRunTimeoutMs);
}

std::vector<std::wstring> SortedNames(std::vector<std::wstring> names)
{
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

std::vector<std::wstring> FilesBelow(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    CollectFiles(folder, L"", files);
    return SortedNames(std::move(files));
}

std::string ReadInstallLog(const std::wstring& installFolder)
{
    const std::string bytes = harness::ReadFileBytes(installFolder + L"\\install.log").value_or("");
    // Needs the little-endian mark FF FE and an even number of bytes; a missing file reads as ""
    // and fails the size test.
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return {};
    // Two bytes make one UTF-16 unit and the mark is left out: 10 bytes give (10 - 2) / 2 = 4
    // units.
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    std::memcpy(text.data(), bytes.data() + 2, bytes.size() - 2);
    return harness::WideToUtf8(text);
}

std::vector<UninstallEntry> UninstallEntries(const std::wstring& displayName)
{
    const std::wstring uninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, uninstall.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &raw) != ERROR_SUCCESS)
        return {};
    const UniqueRegKey keys(raw);
    std::vector<UninstallEntry> entries;
    wchar_t name[256];
    for (DWORD i = 0, size = 256;
         ::RegEnumKeyExW(keys.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = 256)
    {
        const std::wstring key = uninstall + L"\\" + name;
        const auto value = [&](const wchar_t* valueName) {
            return harness::ReadRegistryString(HKEY_LOCAL_MACHINE, key, valueName, KEY_WOW64_32KEY).value_or(L"");
        };
        if (value(L"DisplayName") != displayName)
            continue;
        UninstallEntry entry{name,
                             value(L"DisplayName"),
                             value(L"DisplayVersion"),
                             value(L"Publisher"),
                             value(L"DisplayIcon"),
                             value(L"InstallLocation"),
                             value(L"ModifyPath")};
        DWORD sizeKb = 0;
        DWORD bytes = sizeof sizeKb;
        if (::RegGetValueW(keys.get(), name, L"EstimatedSize", RRF_RT_REG_DWORD, nullptr, &sizeKb, &bytes) ==
            ERROR_SUCCESS)
            entry.estimatedSizeKb = sizeKb;
        entries.push_back(entry);
    }
    return entries;
}

} // namespace release_test

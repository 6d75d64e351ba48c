#include "TempFolder.h"

#include <windows.h>

namespace recorder_test
{

TempFolder::TempFolder(const wchar_t* prefix)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW's result ends in a backslash, so the prefix follows it directly.
    m_path = std::wstring(temp) + prefix + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(::GetTickCount());
    ::CreateDirectoryW(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    for (const std::wstring& name : Files())
        ::DeleteFileW((m_path + L"\\" + name).c_str());
    ::RemoveDirectoryW(m_path.c_str());
}

std::vector<std::wstring> TempFolder::Files() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((m_path + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

std::wstring TempFolder::FileEndingIn(const std::wstring& suffix) const
{
    // The first match in directory order wins. For ".log", "a.log" is compared from position 1; a
    // file named just ".log" does not match.
    for (const std::wstring& name : Files())
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return m_path + L"\\" + name;
    return {};
}

} // namespace recorder_test

#include "classlib/ModulePath.h"

#include <windows.h>

std::wstring ModuleFilePath(HMODULE module)
{
    // GetModuleFileNameW truncates silently; grow until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // On truncation the call returns the full buffer size, so equality means a cut path: 260
        // characters hold at most 259 plus the null.
        if (length < path.size())
        {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramPath()
{
    return ModuleFilePath(nullptr);
}

std::wstring FullPathName(const std::wstring& path)
{
    // Asked for its length first: the answer counts the terminating null.
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return {};
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension)
{
    const size_t nameStart = path.find_last_of(L"\\/:") + 1; // npos + 1 == 0
    const size_t dot = path.rfind(L'.');
    // For "C:\a.b\file" nameStart is 7 and the dot is at 4, so the extension is appended. A dot
    // that starts the name, as in ".cfg", counts as part of the stem.
    const size_t stemEnd = (dot != std::wstring_view::npos && dot > nameStart) ? dot : path.size();
    std::wstring result(path.substr(0, stemEnd));
    result += extension;
    return result;
}

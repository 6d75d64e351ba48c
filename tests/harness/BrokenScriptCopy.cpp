#include "tests/harness/BrokenScriptCopy.h"

#include <stdexcept>
#include <vector>

#include "classlib/Handle.h"

namespace harness
{
namespace
{

// A script the registrar refuses before it writes anything: its root key is none of the
// registry's.
constexpr char kBrokenScript[] = "HKNOWHERE\r\n{\r\n\tNoRemove AppID\r\n\t{\r\n\t}\r\n}\r\n";

// The languages in which the program holds the resource.
std::vector<WORD> ResourceLanguages(const std::wstring& exePath, WORD id)
{
    const UniqueModule module(::LoadLibraryExW(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        throw std::runtime_error("cannot load the program as data");
    std::vector<WORD> languages;
    ::EnumResourceLanguagesW(
        module.get(), L"REGISTRY", MAKEINTRESOURCEW(id),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) -> BOOL {
            reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

} // namespace

BrokenScriptCopy::BrokenScriptCopy(const std::wstring& exePath, WORD scriptId)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    m_folder = std::wstring(temp) + L"vq-broken-script-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(m_folder.c_str(), nullptr);
    m_exe = m_folder + exePath.substr(exePath.find_last_of(L"\\/"));
    if (!::CopyFileW(exePath.c_str(), m_exe.c_str(), FALSE))
        throw std::runtime_error("cannot copy the program");
    const std::vector<WORD> languages = ResourceLanguages(exePath, scriptId);
    if (languages.empty())
        throw std::runtime_error("the program holds no such registry script");
    HANDLE update = ::BeginUpdateResourceW(m_exe.c_str(), FALSE);
    if (!update)
        throw std::runtime_error("cannot update the copy's resources");
    bool replaced = true;
    for (WORD language : languages)
        replaced = ::UpdateResourceW(update, L"REGISTRY", MAKEINTRESOURCEW(scriptId), language,
                                     const_cast<char*>(kBrokenScript), sizeof kBrokenScript - 1) &&
                   replaced;
    if (!::EndUpdateResourceW(update, !replaced) || !replaced)
        throw std::runtime_error("cannot replace the copy's registry script");
}

BrokenScriptCopy::~BrokenScriptCopy()
{
    ::DeleteFileW(m_exe.c_str());
    ::RemoveDirectoryW(m_folder.c_str());
}

} // namespace harness

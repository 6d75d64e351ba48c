#include "tests/sessions/RegistrySnapshot.h"

#include "classlib/Handle.h"
#include "tests/harness/Text.h"

#include <windows.h>

#include <vector>

namespace sessions
{

namespace
{

struct Root
{
    HKEY key;
    const wchar_t* name;
    const wchar_t* path;
    bool whole; // every key and value below it; otherwise only the names of its subkeys
};

// What a program could write (its settings, a registration, Wine's per-user state for it), in
// the 32-bit view the programs see. Reading every key takes seconds under Wine (HKLM\Software
// holds some 24,000 keys and values, 8 s), so of the class registrations and of the system's
// own Microsoft tree only the names of the keys where a registration shows (an application or
// class identifier, a type library, a program id) are compared: some 0.3 s a snapshot.
const Root kRoots[] = {{HKEY_CURRENT_USER, L"HKCU", L"Software", true},
                       {HKEY_LOCAL_MACHINE, L"HKLM", L"Software", true},
                       {HKEY_LOCAL_MACHINE, L"HKLM", L"Software\\Classes", false},
                       {HKEY_LOCAL_MACHINE, L"HKLM", L"Software\\Classes\\AppID", false},
                       {HKEY_LOCAL_MACHINE, L"HKLM", L"Software\\Classes\\CLSID", false},
                       {HKEY_LOCAL_MACHINE, L"HKLM", L"Software\\Classes\\TypeLib", false},
                       {HKEY_LOCAL_MACHINE, L"HKLM", L"Software\\Microsoft", false}};
// Left out of the whole trees: Wine's own per-session state, and what only names stand for.
constexpr const wchar_t* kLeftOut[] = {L"HKCU\\Software\\Wine\\Temporary System Parameters", L"HKCU\\Software\\Classes",
                                       L"HKLM\\Software\\Classes", L"HKLM\\Software\\Microsoft"};

bool IsLeftOut(const std::wstring& path)
{
    for (const wchar_t* prefix : kLeftOut)
        if (path.rfind(prefix, 0) == 0)
            return true;
    return false;
}

void CollectNames(HKEY key, const std::wstring& path, std::map<std::wstring, std::string>& out)
{
    std::vector<wchar_t> name(256);
    for (DWORD i = 0;; ++i)
    {
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (::RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        out[path + L"\\" + std::wstring(name.data(), nameLength)] = {};
    }
}

void Collect(HKEY key, const std::wstring& path, std::map<std::wstring, std::string>& out)
{
    if (IsLeftOut(path))
        return;
    out[path] = {};
    std::vector<wchar_t> name(32768);
    std::vector<BYTE> data(1 << 16);
    for (DWORD i = 0;; ++i)
    {
        DWORD nameLength = static_cast<DWORD>(name.size()), type = 0, dataLength = static_cast<DWORD>(data.size());
        const LSTATUS status =
            ::RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength);
        if (status == ERROR_MORE_DATA)
        {
            data.resize(dataLength + 1);
            --i;
            continue;
        }
        if (status != ERROR_SUCCESS)
            break;
        out[path + L"\\\\" + std::wstring(name.data(), nameLength)] =
            std::to_string(type) + ":" + std::string(reinterpret_cast<const char*>(data.data()), dataLength);
    }
    for (DWORD i = 0;; ++i)
    {
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (::RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::wstring sub(name.data(), nameLength);
        HKEY raw = nullptr;
        if (::RegOpenKeyExW(key, sub.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &raw) != ERROR_SUCCESS)
            continue;
        const UniqueRegKey child(raw);
        Collect(child.get(), path + L"\\" + sub, out);
    }
}

} // namespace

RegistrySnapshot RegistrySnapshot::Take()
{
    RegistrySnapshot snapshot;
    for (const Root& root : kRoots)
    {
        HKEY raw = nullptr;
        if (::RegOpenKeyExW(root.key, root.path, 0, KEY_READ | KEY_WOW64_32KEY, &raw) != ERROR_SUCCESS)
            continue;
        const UniqueRegKey key(raw);
        const std::wstring path = std::wstring(root.name) + L"\\" + root.path;
        if (root.whole)
            Collect(key.get(), path, snapshot.m_entries);
        else
            CollectNames(key.get(), path, snapshot.m_entries);
    }
    return snapshot;
}

std::optional<std::string> RegistrySnapshot::DifferenceFrom(const RegistrySnapshot& before) const
{
    for (const auto& [path, value] : m_entries)
    {
        const auto old = before.m_entries.find(path);
        if (old == before.m_entries.end())
            return "the registry gained " + harness::WideToUtf8(path);
        if (old->second != value)
            return "the registry changed " + harness::WideToUtf8(path);
    }
    for (const auto& [path, value] : before.m_entries)
        if (!m_entries.contains(path))
            return "the registry lost " + harness::WideToUtf8(path);
    return std::nullopt;
}

} // namespace sessions

#include "tests/release/WholeRegistry.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/TempFile.h"
#include "tests/harness/Text.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace release_test
{

namespace
{

// What Wine writes by itself whenever a desktop or wineboot starts, whatever the programs
// do: the hardware it probes (HKLM\Hardware, volatile on Windows too); under the control
// set, its display driver's and monitor's device records, video keys and counters; and the
// desktop's temporary system parameters in each user's Wine key.
struct VolatilePart
{
    std::wstring_view under; // the path starts with it
    std::wstring_view part;  // and holds it after that
};
constexpr VolatilePart kVolatile[] = {
    {L"HKLM\\Hardware\\", L""},
    {L"HKLM\\System\\", L"\\Control\\Class\\"},
    {L"HKLM\\System\\", L"\\Control\\DeviceClasses\\"},
    {L"HKLM\\System\\", L"\\Control\\ServiceCurrent\\"},
    {L"HKLM\\System\\", L"\\Control\\Video\\"},
    {L"HKLM\\System\\", L"\\Enum\\"},
    {L"HKLM\\System\\", L"\\Hardware Profiles\\"},
    {L"HKU\\", L"\\Software\\Wine\\Temporary System Parameters\\"},
};

bool StartsWith(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() &&
           ::CompareStringOrdinal(text.data(), static_cast<int>(prefix.size()), prefix.data(),
                                  static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

// path: a key's path with a backslash after it.
bool IsVolatile(std::wstring_view path)
{
    return std::any_of(std::begin(kVolatile), std::end(kVolatile), [&](const VolatilePart& v) {
        return StartsWith(path, v.under) && path.find(v.part, v.under.size() - 1) != std::wstring_view::npos;
    });
}

// RegSaveKey, which writes a whole root in one call, asks for the backup privilege.
void EnableBackupPrivilege()
{
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw))
        throw harness::HarnessError("cannot open the process token");
    const UniqueKernelHandle token(raw);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!::LookupPrivilegeValueW(nullptr, SE_BACKUP_NAME, &privileges.Privileges[0].Luid) ||
        !::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr) ||
        ::GetLastError() != ERROR_SUCCESS)
        throw harness::HarnessError("cannot enable the backup privilege");
}

// Wine's text of the root as saved: "[key] stamp" opens a key (its path relative to the root,
// backslashes doubled), "#time=" its write time, and every other line up to the next blank
// one is a value (a long one continued on the next line after a trailing backslash).
std::string SavedRoot(HKEY root)
{
    harness::TempFile file(L"reg");
    ::DeleteFileW(file.Path().c_str()); // RegSaveKey writes only a new file
    const LSTATUS status = ::RegSaveKeyW(root, file.Path().c_str(), nullptr);
    if (status != ERROR_SUCCESS)
        throw harness::HarnessError("RegSaveKey failed with " + std::to_string(status));
    return file.Read();
}

// The key's path from a "[key] stamp" line, with single backslashes.
std::wstring KeyPath(std::wstring_view root, std::string_view header)
{
    header.remove_prefix(1);
    header = header.substr(0, header.rfind(']'));
    std::wstring path(root);
    path += L'\\';
    for (size_t i = 0; i < header.size(); ++i)
    {
        if (header[i] == '\\' && i + 1 < header.size() && header[i + 1] == '\\')
            ++i;
        path += static_cast<wchar_t>(static_cast<unsigned char>(header[i]));
    }
    return path;
}

// One line for each key (so that an empty key left behind shows) and one for each value,
// without the times Wine stamps on every key written to, even with what it had.
void Flatten(std::wstring_view root, const std::string& saved, RegistryLines& lines)
{
    std::wstring key;
    bool skipped = true; // before the first key, and within a volatile one
    std::string value;
    size_t start = 0;
    while (start < saved.size())
    {
        size_t end = saved.find('\n', start);
        if (end == std::string::npos)
            end = saved.size();
        std::string_view line(saved.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('['))
        {
            key = KeyPath(root, line);
            skipped = IsVolatile(key + L"\\");
            if (!skipped)
                lines.insert(key);
            continue;
        }
        if (skipped || line.empty() || line.starts_with("#time="))
            continue;
        value += line;
        if (value.back() == '\\')
        {
            value.pop_back();
            continue;
        }
        lines.insert(key + L'\0' + harness::Utf8ToWide(value));
        value.clear();
    }
}

} // namespace

RegistryLines ReadWholeRegistry()
{
    // Walking the keys one by one took some 7 CPU s a read under Wine; a saved root takes
    // a few milliseconds. Both roots hold the 32-bit view too (Wow6432Node).
    EnableBackupPrivilege();
    RegistryLines lines;
    for (const auto& [root, name] : {std::pair{HKEY_LOCAL_MACHINE, L"HKLM"}, std::pair{HKEY_USERS, L"HKU"}})
        Flatten(name, SavedRoot(root), lines);
    return lines;
}

std::vector<std::string> Differences(const RegistryLines& before, const RegistryLines& after)
{
    std::vector<std::wstring> gone;
    std::vector<std::wstring> added;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    std::vector<std::string> lines;
    const auto readable = [](std::wstring line) {
        std::replace(line.begin(), line.end(), L'\0', L'|');
        return harness::WideToUtf8(line);
    };
    for (const auto& line : gone)
        lines.push_back("- " + readable(line));
    for (const auto& line : added)
        lines.push_back("+ " + readable(line));
    return lines;
}

} // namespace release_test

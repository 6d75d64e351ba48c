#include "tests/release/WholeRegistry.h"

#include "RegistrySnapshot.h"
#include "tests/harness/Text.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace release_test {

namespace {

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

std::wstring Hex(const std::vector<BYTE>& data)
{
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    for (BYTE byte : data)
        text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

// One line for the key itself (so that an empty key left behind shows), one for each value,
// then the keys below it.
void Flatten(const recorder_test::RegistryTree& tree, const std::wstring& path, RegistryLines& lines)
{
    if (IsVolatile(path + L"\\"))
        return;
    lines.insert(path);
    for (const auto& value : tree.values)
        lines.insert(path + L'\0' + value.name + L'\0' + std::to_wstring(value.type) + L'\0' + Hex(value.data));
    for (const auto& [name, sub] : tree.keys)
        Flatten(sub, path + L'\\' + name, lines);
}

} // namespace

RegistryLines ReadWholeRegistry()
{
    RegistryLines lines;
    // In the 64-bit view, of which the 32-bit one is a part (Wow6432Node).
    for (const auto& [root, name] : {std::pair{HKEY_LOCAL_MACHINE, L"HKLM"}, std::pair{HKEY_USERS, L"HKU"}})
        if (const auto tree = recorder_test::ReadTree(root, L"", KEY_WOW64_64KEY))
            Flatten(*tree, name, lines);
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

#include "tests/release/Checks.h"

#include "tests/release/Installation.h"
#include "tests/release/Product.h"

#include "tests/TestVemraQuorl/e2e/TestRun.h"
#include "tests/harness/Files.h"
#include "tests/harness/Poll.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace release_test
{

namespace
{

constexpr unsigned long kRestartTimeoutMs = 180000;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    // At most 40 lines go into the failure message; the caller prints the full count beside them.
    for (size_t i = 0; i < lines.size() && i < 40; ++i)
        text += lines[i] + "\n";
    return text;
}

// The list box's lines once the program has filled it, without their line ends.
std::vector<std::wstring> ListedReaders(const std::wstring& exePath, int listId, const std::wstring& scenario)
{
    harness::ProgramUnderTest program(exePath, {{L"QUORL_SIM_SCENARIO", scenario}});
    program.Dialog();
    std::vector<std::wstring> lines;
    // The condition stores each reading in lines, so the reading that ends the wait is the one
    // used below.
    harness::PollUntil([&] { return !(lines = program.ListLines(listId)).empty(); });
    program.Close();
    for (auto& line : lines)
        while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
            line.pop_back();
    return lines;
}

} // namespace

std::wstring ClassServer32()
{
    return harness::ReadRegistryString(HKEY_CLASSES_ROOT, kClassServerKey, nullptr, KEY_WOW64_32KEY).value_or(L"");
}

std::wstring TypeLibPath32()
{
    return harness::ReadRegistryString(HKEY_CLASSES_ROOT, kTypeLibWin32Key, nullptr, KEY_WOW64_32KEY).value_or(L"");
}

void ExpectOneInstall(const std::wstring& folder, const std::wstring& version, const std::vector<std::wstring>& files)
{
    // The whole lists are compared, so an extra file fails as surely as a missing one.
    EXPECT_EQ(FilesBelow(folder), SortedNames(files));

    const std::vector<UninstallEntry> entries = UninstallEntries(kProduct);
    // Stops here on zero entries, where front() below would be undefined.
    ASSERT_EQ(entries.size(), 1u) << "entries in Add/Remove Programs";
    const UninstallEntry& entry = entries.front();
    EXPECT_EQ(entry.key, kProduct);
    EXPECT_EQ(entry.displayVersion, version);
    // The empty wide literal in front makes the narrow macro text part of one wide string.
    EXPECT_EQ(entry.publisher, L"" QUORL_COMPANY);
    EXPECT_EQ(entry.installLocation, folder);
    EXPECT_EQ(entry.displayIcon, folder + L"\\sample_VemraQuorl.exe,0");
    EXPECT_EQ(entry.modifyPath, L"\"" + folder + L"\\setup.exe\"");
    EXPECT_GT(entry.estimatedSizeKb, 1000u) << "the programs alone are larger";

    const std::wstring menu = CommonProgramsFolder() + L"\\" + kProduct;
    std::vector<std::wstring> links;
    for (const Shortcut& shortcut : kShortcuts)
    {
        links.push_back(std::wstring(shortcut.name) + L".lnk");
        // links.back() is the name just added, so "Start here" is looked up as "Start here.lnk"
        // and must point to START-HERE.txt in the folder.
        EXPECT_EQ(ShortcutTarget(menu + L"\\" + links.back()), folder + L"\\" + shortcut.target);
    }
    EXPECT_EQ(FilesBelow(menu), SortedNames(links)) << "no other entry, no uninstall shortcut";

    const std::string log = ReadInstallLog(folder);
    EXPECT_NE(log.find(harness::WideToUtf8(kProduct + L" " + version + L" into " + folder)), std::string::npos) << log;

    const std::wstring simreader = folder + L"\\simreader\\simreader.dll";
    // Whether the reader's registrations are checked depends on the file on disk; the file list
    // above has already settled whether it should be there.
    if (harness::FileExists(simreader))
    {
        EXPECT_EQ(ClassServer32(), simreader);
        EXPECT_EQ(TypeLibPath32(), simreader);
    }
    // Each program's own /RegServer ran.
    EXPECT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, L"AppID\\sample_VemraQuorl.EXE", KEY_WOW64_32KEY));
    EXPECT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, L"AppID\\TestVemraQuorl.EXE", KEY_WOW64_32KEY));
}

void ExpectProgramsListReaders(const std::wstring& folder)
{
    const std::wstring scenario = folder + L"\\simreader\\scenarios\\three-readers.scenario";
    const std::vector<std::wstring> readers = {L"Alpha Swipe Sensor", L"Quillmere Optical", L"Tarnwick 读卡器"};
    EXPECT_EQ(ListedReaders(folder + L"\\sample_VemraQuorl.exe", sample_e2e::id::Devices, scenario), readers);
    EXPECT_EQ(ListedReaders(folder + L"\\TestVemraQuorl.exe", testvemraquorl_e2e::id::Devices, scenario), readers);
}

void ExpectRegistryAsBefore(const RegistryLines& before)
{
    // The restart has to come before the second reading, or keys that wait for it would show up as
    // differences. If it fails, nothing is compared.
    ASSERT_EQ(RunToEnd(L"wineboot.exe -r", kRestartTimeoutMs), 0u);
    const std::vector<std::string> changes = Differences(before, ReadWholeRegistry());
    EXPECT_TRUE(changes.empty()) << changes.size() << " registry lines differ:\n" << Joined(changes);
}

} // namespace release_test

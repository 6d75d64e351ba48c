// An installation's history as users make it, in one prefix, with a 64-bit build of QuorlCtrl
// registered throughout (its class, type library and interfaces in the 64-bit view): an
// older version into a folder of the user's choosing (spaces, Chinese characters), a scenario
// of the user's own beside ours, the upgrade, a downgrade refused, the same version into
// another folder, the uninstall. After each step one consistent installation remains; at the
// end the user's files stay and the registry is as before, the 64-bit registration included.
#include "classlib/ComPtr.h"
#include "classlib/Handle.h"
#include "tests/release/Checks.h"
#include "tests/release/Installation.h"
#include "tests/release/Product.h"

#include "tests/harness/Files.h"

#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace release_test;

namespace
{

// The type library's interfaces, whose keys registering it writes.
std::vector<std::wstring> InterfaceKeys()
{
    // The macro holds the interface ids separated by white space; each becomes one key under
    // HKEY_CLASSES_ROOT.
    std::wistringstream iids(QUORL_INTERFACE_IIDS);
    std::vector<std::wstring> keys;
    for (std::wstring iid; iids >> iid;)
        keys.push_back(L"Interface\\" + iid);
    return keys;
}

class SixtyFourBitComponentRegistered : public testing::Test
{
protected:
    static constexpr wchar_t kOtherDll64[] = L"C:\\Program Files\\Tarnwick Sensors\\tarnquorl64.dll";

    // As the 64-bit component's own registration makes them on Windows: its type library
    // registered by a 64-bit process (win64, and the interfaces' keys, which Wine also writes
    // into the 32-bit view: removed there), its class in the 64-bit view.
    void SetUp() override
    {
        CComPtr<ITypeLib> library;
        ASSERT_HRESULT_SUCCEEDED(::LoadTypeLibEx(L"" QUORL_SIMREADER_X64_DLL, REGKIND_NONE, &library));
        std::wstring path = kOtherDll64;
        ASSERT_HRESULT_SUCCEEDED(::RegisterTypeLib(library, path.data(), nullptr));
        for (const std::wstring& key : InterfaceKeys())
        {
            harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, key, KEY_WOW64_32KEY);
            ASSERT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, key, KEY_WOW64_64KEY))
                << harness::WideToUtf8(key);
        }
        HKEY raw = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassServerKey.c_str(), 0, nullptr, 0,
                                    KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &raw, nullptr),
                  ERROR_SUCCESS);
        const UniqueRegKey server(raw);
        ::RegSetValueExW(server.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                         static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
        ASSERT_EQ(ReadWin64(), kOtherDll64);
    }
    void TearDown() override
    {
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kClassKey, KEY_WOW64_64KEY);
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kTypeLibKey, KEY_WOW64_64KEY);
        for (const std::wstring& key : InterfaceKeys())
            harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, key, KEY_WOW64_64KEY);
    }

    static std::wstring ReadWin64()
    {
        return harness::ReadRegistryString(HKEY_CLASSES_ROOT, kTypeLibWin64Key, nullptr, KEY_WOW64_64KEY).value_or(L"");
    }
    static std::wstring ReadClassServer64()
    {
        return harness::ReadRegistryString(HKEY_CLASSES_ROOT, kClassServerKey, nullptr, KEY_WOW64_64KEY).value_or(L"");
    }
    // Called after each step that changes the installation: the installer works on the same class
    // and type library ids in the 32-bit view and must leave this view alone.
    void ExpectSixtyFourBitRegistrationIntact()
    {
        EXPECT_EQ(ReadClassServer64(), kOtherDll64);
        EXPECT_EQ(ReadWin64(), kOtherDll64);
        // ReadRegistryString's result is compared without a fallback, so a missing key fails here
        // just as a wrong library id does.
        for (const std::wstring& key : InterfaceKeys())
            EXPECT_EQ(harness::ReadRegistryString(HKEY_CLASSES_ROOT, key + L"\\TypeLib", nullptr, KEY_WOW64_64KEY),
                      L"" QUORL_LIBID)
                << harness::WideToUtf8(key);
    }
};

// Takes the list by value, so the shared constant stays as it is. The added name may stand last,
// since ExpectOneInstall sorts.
std::vector<std::wstring> With(std::vector<std::wstring> files, const std::wstring& more)
{
    files.push_back(more);
    return files;
}

constexpr wchar_t kUserScenario[] = L"simreader\\scenarios\\mine.scenario";

TEST_F(SixtyFourBitComponentRegistered, UpgradeDowngradeReinstallElsewhereAndUninstallKeepOneConsistentInstall)
{
    const std::wstring first = ProgramFilesX86() + L"\\VQ Test 测试";
    const std::wstring second = L"C:\\VemraQuorl 第二";
    const RegistryLines before = ReadWholeRegistry();
    const std::string scenario = "# the user's own scenario\r\n";

    {
        SCOPED_TRACE("the older version into a folder with spaces and Chinese characters");
        ASSERT_EQ(InstallSilently(kOlderInstaller, L"/SIMREADER /D=" + first), 0u);
        ExpectOneInstall(first, kOlderVersion, kInstalledWithSimReader);
        ExpectSixtyFourBitRegistrationIntact();
        ExpectProgramsListReaders(first);
    }
    harness::WriteFileBytes(first + L"\\" + kUserScenario, scenario);
    harness::WriteFileBytes(first + L"\\START-HERE.txt", "edited");
    {
        SCOPED_TRACE("the upgrade: the earlier folder found, our files replaced, the user's kept");
        ASSERT_EQ(InstallSilently(kInstaller, L""), 0u);
        ExpectOneInstall(first, kVersion, With(With(kInstalledWithSimReader, kUserScenario), kEditedStartHere));
        EXPECT_EQ(harness::ReadFileBytes(first + L"\\" + kUserScenario), scenario);
        EXPECT_NE(harness::ReadFileBytes(first + L"\\START-HERE.txt"), "edited");
        EXPECT_EQ(harness::ReadFileBytes(first + L"\\" + kEditedStartHere), "edited");
        EXPECT_NE(ReadInstallLog(first).find(harness::WideToUtf8(L"Version " + kOlderVersion + L" installed here")),
                  std::string::npos);
        ExpectSixtyFourBitRegistrationIntact();
    }
    {
        SCOPED_TRACE("the older version again: refused, nothing changed");
        EXPECT_EQ(InstallSilently(kOlderInstaller, L"/SIMREADER"), kExitNewerInstalled);
        ExpectOneInstall(first, kVersion, With(With(kInstalledWithSimReader, kUserScenario), kEditedStartHere));
        EXPECT_NE(ReadInstallLog(first).find("newer, is installed"), std::string::npos);
    }
    {
        SCOPED_TRACE("the same version into another folder: the first copy goes, the user's file stays");
        ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER /D=" + second), 0u);
        ExpectOneInstall(second, kVersion, kInstalledWithSimReader);
        EXPECT_EQ(FilesBelow(first), SortedNames({L"install.log", kUserScenario, kEditedStartHere}));
        ExpectSixtyFourBitRegistrationIntact();
    }
    harness::WriteFileBytes(second + L"\\" + kUserScenario, scenario);
    {
        SCOPED_TRACE("the uninstall: ours removed, the user's scenario kept and said so");
        UninstallSilently(second);
        EXPECT_EQ(FilesBelow(second), SortedNames({L"install.log", kUserScenario}));
        EXPECT_NE(ReadInstallLog(second).find(harness::WideToUtf8(L"Kept " + second + L"\\" + kUserScenario)),
                  std::string::npos)
            << ReadInstallLog(second);
        EXPECT_TRUE(UninstallEntries(kProduct).empty());
        EXPECT_FALSE(harness::FileExists(CommonProgramsFolder() + L"\\" + kProduct));
        ExpectSixtyFourBitRegistrationIntact();
        ExpectRegistryAsBefore(before);
    }
}

} // namespace

namespace
{

// An install as the first release's installer left it: its own uninstall entry, folder and
// Start-menu folder names, its files (stand-ins here), and a scenario of the user's.
struct FirstReleaseInstall
{
    // The takeover must remove this key: ExpectOneInstall accepts one entry only, and its key must
    // be kProduct.
    static constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VemraQuorlTools";
    // Includes an uninstall shortcut, which kShortcuts does not have.
    static constexpr const wchar_t* kLinks[] = {L"sample_VemraQuorl.lnk", L"TestVemraQuorl.lnk", L"Start here.lnk",
                                                L"Uninstall.lnk"};
    const std::wstring folder = ProgramFilesX86() + L"\\VemraQuorl Tools";
    const std::wstring menu = CommonProgramsFolder() + L"\\VemraQuorl Tools";

    void Make(const std::string& userScenario) const
    {
        for (const std::wstring& dir : {folder, folder + L"\\simreader", folder + L"\\simreader\\scenarios", menu})
            ::CreateDirectoryW(dir.c_str(), nullptr);
        // (Its notes as it shipped them are the history test's: an edited one is kept.)
        for (const wchar_t* file : {L"sample_VemraQuorl.exe", L"TestVemraQuorl.exe", L"uninstall.exe"})
            harness::WriteFileBytes(folder + L"\\" + file, "first release");
        harness::WriteFileBytes(folder + L"\\" + kUserScenario, userScenario);
        for (const wchar_t* link : kLinks)
            harness::WriteFileBytes(menu + L"\\" + link, "link");
        HKEY raw = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr,
                                    &raw, nullptr),
                  ERROR_SUCCESS);
        const UniqueRegKey key(raw);
        const std::pair<const wchar_t*, std::wstring> values[] = {
            {L"DisplayName", kProduct},
            {L"DisplayVersion", kFirstVersion},
            {L"InstallLocation", folder},
            {L"UninstallString", L"\"" + folder + L"\\uninstall.exe\""}};
        for (const auto& [name, value] : values)
            ::RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
};

TEST(Installer, TakesOverAnInstallOfTheFirstRelease)
{
    // Read before Make adds the old entry, unlike a reading taken after it: the final comparison
    // then demands that this entry be gone too.
    const RegistryLines before = ReadWholeRegistry();
    const FirstReleaseInstall first;
    const std::string scenario = "# the user's own scenario\r\n";
    first.Make(scenario);
    ASSERT_FALSE(HasFailure());

    // No /D= is given, so the check on first.folder holds only if the installer finds the old
    // folder itself.
    ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER"), 0u);
    // Make created no simreader.dll, so the switch has to bring it, while the user's scenario in
    // the same tree stays.
    ExpectOneInstall(first.folder, kVersion, With(kInstalledWithSimReader, kUserScenario));
    EXPECT_NE(harness::ReadFileBytes(first.folder + L"\\sample_VemraQuorl.exe"), "first release");
    EXPECT_EQ(harness::ReadFileBytes(first.folder + L"\\" + kUserScenario), scenario);
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_LOCAL_MACHINE, FirstReleaseInstall::kKey, KEY_WOW64_32KEY));
    EXPECT_FALSE(harness::FileExists(first.menu)) << "the first release's Start-menu folder";
    EXPECT_NE(ReadInstallLog(first.folder).find("The first release's uninstall entry and Start-menu folder removed"),
              std::string::npos);

    UninstallSilently(first.folder);
    // The scenario outlives both the takeover and the uninstall, with the log that tells of it.
    EXPECT_EQ(FilesBelow(first.folder), SortedNames({L"install.log", kUserScenario}));
    EXPECT_TRUE(UninstallEntries(kProduct).empty());
    ExpectRegistryAsBefore(before); // the first release's entry gone with ours
}

} // namespace

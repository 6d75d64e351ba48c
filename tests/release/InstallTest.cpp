// The installer under Wine's WoW64, in a prefix of its own (run-install-test.sh makes it
// fresh): a silent install with the simulated reader, the installed programs started from
// their folder, the Start-menu shortcuts, a silent uninstall that leaves no file and the
// registry as it was; and an install beside a QuorlCtrl registered to another DLL.
#include "classlib/Handle.h"
#include "tests/release/Checks.h"
#include "tests/release/Installation.h"
#include "tests/release/Product.h"

#include "tests/harness/Files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace release_test;

namespace
{

const std::wstring kTreatAsKey = kClassKey + L"\\TreatAs";

std::wstring MenuFolder()
{
    return CommonProgramsFolder() + L"\\" + kProduct;
}

TEST(Installer, SilentInstallWithTheSimulatedReaderRunsTheProgramsAndUninstallsWithoutATrace)
{
    const std::wstring folder = DefaultInstallFolder(ProgramFilesX86());
    ASSERT_TRUE(FilesBelow(folder).empty()) << "the prefix is not fresh";
    const RegistryLines before = ReadWholeRegistry();

    ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER"), 0u);
    ExpectOneInstall(folder, kVersion, kInstalledWithSimReader);
    ExpectProgramsListReaders(folder);

    UninstallSilently(folder);
    EXPECT_EQ(FilesBelow(folder), std::vector<std::wstring>{});
    EXPECT_FALSE(harness::FileExists(folder));
    EXPECT_EQ(FilesBelow(MenuFolder()), std::vector<std::wstring>{});
    EXPECT_FALSE(harness::FileExists(MenuFolder()));
    EXPECT_TRUE(UninstallEntries(kProduct).empty());
    // The uninstaller's copy in the temporary folder is deleted at the next start of Windows.
    ExpectRegistryAsBefore(before);
}

// Recording turned on with the installed recorder: the uninstall turns it off (QuorlCtrl's
// registration as the recorder found it) before it deletes the recorder.
TEST(Installer, UninstallTurnsRecordingOffBeforeRemovingTheRecorder)
{
    const std::wstring folder = L"C:\\VemraQuorl recording";
    const std::wstring recordings = L"C:\\VemraQuorl recordings";
    ASSERT_TRUE(::CreateDirectoryW(recordings.c_str(), nullptr));
    const RegistryLines before = ReadWholeRegistry();

    ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER /RECORDER /D=" + folder), 0u);
    EXPECT_TRUE(harness::FileExists(folder + L"\\recorder\\quorlrec.dll"));
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTreatAsKey, KEY_WOW64_32KEY)) << "recording is on";
    ASSERT_EQ(RunToEnd(L"C:\\windows\\syswow64\\regsvr32.exe /s /n \"/i:" + recordings + L"\" \"" + folder +
                           L"\\recorder\\quorlrec.dll\"",
                       180000),
              0u);
    ASSERT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTreatAsKey, KEY_WOW64_32KEY)) << "recording is off";

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ::RemoveDirectoryW(recordings.c_str());
    ExpectRegistryAsBefore(before);
}

// Add/Remove Programs' Modify runs the installer's copy in the folder with no switch: it replaces
// the install (its earlier copy removed first), the components installed staying chosen,
// and keeps itself.
TEST(Installer, ModifyFromTheInstalledCopyKeepsItsComponentsAndTheCopy)
{
    const std::wstring folder = L"C:\\VemraQuorl modified";
    const RegistryLines before = ReadWholeRegistry();
    ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER /D=" + folder), 0u);

    EXPECT_EQ(InstallSilently(folder + L"\\setup.exe", L""), 0u);
    ExpectOneInstall(folder, kVersion, kInstalledWithSimReader);
    ExpectProgramsListReaders(folder);

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ExpectRegistryAsBefore(before);
}

// QuorlCtrl and its type library registered to a real component's DLL (an invented one).
class AnotherComponentRegistered : public testing::Test
{
protected:
    static constexpr wchar_t kOtherDll[] = L"C:\\Program Files (x86)\\Tarnwick Sensors\\tarnquorl.dll";

    void SetUp() override
    {
        SetString(kClassServerKey, kOtherDll);
        SetString(kTypeLibWin32Key, kOtherDll);
    }
    void TearDown() override
    {
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kClassKey, KEY_WOW64_32KEY);
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kTypeLibKey, KEY_WOW64_32KEY);
    }

    static void SetString(const std::wstring& key, const std::wstring& value)
    {
        HKEY raw = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY,
                                    nullptr, &raw, nullptr),
                  ERROR_SUCCESS);
        const UniqueRegKey owned(raw);
        ::RegSetValueExW(owned.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
};

// The chosen component refused: said in the log and, for deployment tools, in the exit code.
TEST_F(AnotherComponentRegistered, InstallWithTheSimulatedReaderSkipsItAndUninstallLeavesItsRegistration)
{
    const std::wstring folder = L"C:\\VemraQuorl elsewhere";
    const RegistryLines before = ReadWholeRegistry();

    ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER /D=" + folder), kExitRefused);
    ExpectOneInstall(folder, kVersion, kInstalledPrograms);
    EXPECT_EQ(ClassServer32(), kOtherDll);
    EXPECT_EQ(TypeLibPath32(), kOtherDll);
    const std::string log = ReadInstallLog(folder);
    EXPECT_NE(log.find("Simulated reader not installed: QuorlCtrl is registered to another DLL"), std::string::npos)
        << log;

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ExpectRegistryAsBefore(before);
}

} // namespace

// The first release's own installer (built from its commit by first-release.sh) installed as
// a user had it, with their scenario, notes and edited start-here note, then this release
// over it: in place, moved elsewhere, uninstalled. Nothing of the user's is lost, each folder
// keeps one readable log, and the registry ends as it began.
#include "tests/release/Checks.h"
#include "tests/release/Installation.h"
#include "tests/release/Product.h"

#include "tests/harness/Files.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace release_test;

namespace
{

const wchar_t kChineseScenario[] = L"simreader\\scenarios\\我的 读卡器.scenario";
const wchar_t kUserNotes[] = L"我的笔记.txt";
const wchar_t kStartHere[] = L"START-HERE.txt";

std::wstring FirstReleaseInstaller()
{
    const char* path = std::getenv("QUORL_FIRST_RELEASE_INSTALLER");
    return path ? harness::WindowsPath(path) : L"";
}

std::vector<std::wstring> Plus(std::vector<std::wstring> files, std::initializer_list<std::wstring> more)
{
    files.insert(files.end(), more);
    return files;
}

bool LogHas(const std::wstring& folder, const std::wstring& text)
{
    return ReadInstallLog(folder).find(harness::WideToUtf8(text)) != std::string::npos;
}

// The first release installed with the simulated reader into <folder>, and the user's files
// added: a scenario and notes of their own, a line of their own in START-HERE.txt.
struct FirstReleaseWithUsersFiles
{
    explicit FirstReleaseWithUsersFiles(std::wstring into) : folder(std::move(into)) {}

    const std::wstring folder;
    const std::string scenario = "# 我的读卡器\r\nreaders 1\r\n";
    const std::string notes = "reader on the left port\r\n";
    std::string startHere;

    void Install()
    {
        const std::wstring installer = FirstReleaseInstaller();
        ASSERT_FALSE(installer.empty()) << "QUORL_FIRST_RELEASE_INSTALLER (run-install-test.sh) is not set";
        ASSERT_EQ(InstallSilently(installer, L"/SIMREADER /D=" + folder), 0u);
        ASSERT_TRUE(harness::FileExists(folder + L"\\uninstall.exe"));
        ASSERT_TRUE(harness::FileExists(folder + L"\\simreader\\simreader.dll"));
        ASSERT_TRUE(harness::FileExists(folder + L"\\install.log"));
        ASSERT_EQ(ReadInstallLog(folder), "") << "the first release's log is in the ANSI code page, not UTF-16";
        harness::WriteFileBytes(folder + L"\\" + kChineseScenario, scenario);
        harness::WriteFileBytes(folder + L"\\" + kUserNotes, notes);
        startHere = harness::ReadFileBytes(folder + L"\\" + kStartHere).value_or("") + "my reader: port 2\r\n";
        harness::WriteFileBytes(folder + L"\\" + kStartHere, startHere);
    }
    // The first release's own log line, read back through the converted log.
    bool LogKeepsFirstReleasesLines() const
    {
        return LogHas(folder, kProduct + L" " + kFirstVersion + L" into " + folder);
    }
};

TEST(FirstRelease, UpgradedInPlaceThenMovedAndUninstalledKeepsTheUsersFilesAndOneReadableLog)
{
    const RegistryLines before = ReadWholeRegistry();
    FirstReleaseWithUsersFiles first(ProgramFilesX86() + L"\\VemraQuorl 读卡器 工具");
    first.Install();
    ASSERT_FALSE(HasFailure());
    const std::wstring& a = first.folder;
    {
        SCOPED_TRACE("upgraded in place: ours replaced, the user's kept, the edited note beside the new one");
        ASSERT_EQ(InstallSilently(kInstaller, L""), 0u);
        ExpectOneInstall(a, kVersion, Plus(kInstalledWithSimReader, {kChineseScenario, kUserNotes, kEditedStartHere}));
        EXPECT_EQ(harness::ReadFileBytes(a + L"\\" + kChineseScenario), first.scenario);
        EXPECT_EQ(harness::ReadFileBytes(a + L"\\" + kUserNotes), first.notes);
        EXPECT_EQ(harness::ReadFileBytes(a + L"\\" + kEditedStartHere), first.startHere);
        EXPECT_NE(harness::ReadFileBytes(a + L"\\" + kStartHere), first.startHere);
        EXPECT_TRUE(first.LogKeepsFirstReleasesLines()) << ReadInstallLog(a);
        EXPECT_TRUE(LogHas(a, L"Version " + kFirstVersion + L" installed here: replaced")) << ReadInstallLog(a);
        for (const std::wstring& kept : {std::wstring(kChineseScenario), std::wstring(kUserNotes)})
            EXPECT_TRUE(LogHas(a, L"Kept " + a + L"\\" + kept)) << harness::WideToUtf8(kept);
        EXPECT_TRUE(LogHas(a, L"kept as " + a + L"\\" + kEditedStartHere)) << ReadInstallLog(a);
    }
    {
        SCOPED_TRACE("the first release's number again: refused, nothing changed");
        EXPECT_EQ(InstallSilently(kFirstNumberedInstaller, L"/SIMREADER"), kExitNewerInstalled);
        ExpectOneInstall(a, kVersion, Plus(kInstalledWithSimReader, {kChineseScenario, kUserNotes, kEditedStartHere}));
    }
    const std::wstring b = L"C:\\VemraQuorl 搬家";
    {
        SCOPED_TRACE("moved to another folder: the user's files stay where they were, said in that folder's log");
        ASSERT_EQ(InstallSilently(kInstaller, L"/D=" + b), 0u);
        ExpectOneInstall(b, kVersion, kInstalledWithSimReader);
        EXPECT_EQ(FilesBelow(a), SortedNames({L"install.log", kChineseScenario, kUserNotes, kEditedStartHere}));
        EXPECT_EQ(harness::ReadFileBytes(a + L"\\" + kChineseScenario), first.scenario);
        EXPECT_TRUE(first.LogKeepsFirstReleasesLines()) << ReadInstallLog(a);
        EXPECT_TRUE(LogHas(a, L"removed from here, installed in " + b)) << ReadInstallLog(a);
        EXPECT_TRUE(LogHas(a, L"Kept " + a + L"\\" + kChineseScenario)) << ReadInstallLog(a);
    }
    {
        SCOPED_TRACE("uninstalled: the registry as before the first release");
        UninstallSilently(b);
        EXPECT_FALSE(harness::FileExists(b));
        EXPECT_TRUE(UninstallEntries(kProduct).empty());
        EXPECT_EQ(FilesBelow(a), SortedNames({L"install.log", kChineseScenario, kUserNotes, kEditedStartHere}));
        ExpectRegistryAsBefore(before);
    }
}

// The first release's own uninstaller deletes every scenario: a move straight from it must not
// run that.
TEST(FirstRelease, MovedStraightToAnotherFolderKeepsTheUsersFiles)
{
    const RegistryLines before = ReadWholeRegistry();
    FirstReleaseWithUsersFiles first(L"C:\\VemraQuorl 第一版");
    first.Install();
    ASSERT_FALSE(HasFailure());
    const std::wstring b = L"C:\\VemraQuorl 第二版";

    ASSERT_EQ(InstallSilently(kInstaller, L"/D=" + b), 0u);
    ExpectOneInstall(b, kVersion, kInstalledWithSimReader);
    EXPECT_EQ(FilesBelow(first.folder), SortedNames({L"install.log", kChineseScenario, kUserNotes, kStartHere}));
    EXPECT_EQ(harness::ReadFileBytes(first.folder + L"\\" + kChineseScenario), first.scenario);
    EXPECT_EQ(harness::ReadFileBytes(first.folder + L"\\" + kStartHere), first.startHere);
    EXPECT_TRUE(first.LogKeepsFirstReleasesLines()) << ReadInstallLog(first.folder);
    EXPECT_TRUE(LogHas(first.folder, L"Kept " + first.folder + L"\\" + kUserNotes)) << ReadInstallLog(first.folder);

    UninstallSilently(b);
    EXPECT_FALSE(harness::FileExists(b));
    ExpectRegistryAsBefore(before);
}

} // namespace

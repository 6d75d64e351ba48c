// The installer under Wine's WoW64, in a prefix of its own (run-install-test.sh makes it
// fresh): a silent install with the simulated reader, the installed programs started from
// their folder, the Start-menu shortcuts, a silent uninstall that leaves no file and the
// registry as it was; and an install beside a QuorlCtrl registered to another DLL.
#include "classlib/Handle.h"
#include "tests/release/Installation.h"
#include "tests/release/WholeRegistry.h"

#include "tests/TestVemraQuorl/e2e/TestRun.h"
#include "tests/harness/Files.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Text.h"
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace release_test;

namespace {

constexpr DWORD kInstallTimeoutMs = 180000;
const std::wstring kInstaller = harness::Utf8ToWide(QUORL_INSTALLER);
const std::wstring kClassServerKey = L"CLSID\\" QUORL_CLSID L"\\InprocServer32";
const std::wstring kTypeLibKey = L"TypeLib\\" QUORL_LIBID L"\\" QUORL_LIBVER L"\\0\\win32";
const std::wstring kTreatAsKey = L"CLSID\\" QUORL_CLSID L"\\TreatAs";
const std::wstring kMenuFolder = L"VemraQuorl Tools";

std::wstring DefaultInstallFolder() { return ProgramFilesX86() + L"\\VemraQuorl Tools"; }
std::wstring MenuFolder() { return CommonProgramsFolder() + L"\\" + kMenuFolder; }

DWORD Install(const std::wstring& switches)
{
    return RunToEnd(L"\"" + kInstaller + L"\" /S " + switches, kInstallTimeoutMs);
}

std::wstring ReadClassServer()
{
    return harness::ReadRegistryString(HKEY_CLASSES_ROOT, kClassServerKey, nullptr, KEY_WOW64_32KEY).value_or(L"");
}

std::wstring ReadTypeLibPath()
{
    return harness::ReadRegistryString(HKEY_CLASSES_ROOT, kTypeLibKey, nullptr, KEY_WOW64_32KEY).value_or(L"");
}

// The list box's lines once the program has filled it, without their line ends.
std::vector<std::wstring> ListedReaders(const std::wstring& exePath, int listId, const std::wstring& scenario)
{
    harness::ProgramUnderTest program(exePath, {{L"QUORL_SIM_SCENARIO", scenario}});
    program.Dialog();
    std::vector<std::wstring> lines;
    harness::PollUntil([&] { return !(lines = program.ListLines(listId)).empty(); });
    program.Close();
    for (auto& line : lines)
        while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
            line.pop_back();
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size() && i < 40; ++i)
        text += lines[i] + "\n";
    return text;
}

// Under the installed folder: the programs, the simulated reader and its examples, the
// notes, the uninstaller and the install log.
const std::vector<std::wstring> kInstalledWithSimReader = {
    L"START-HERE.txt",
    L"TestVemraQuorl.exe",
    L"install.log",
    L"sample_VemraQuorl.exe",
    L"simreader\\README.txt",
    L"simreader\\scenarios\\low-score.scenario",
    L"simreader\\scenarios\\no-reader.scenario",
    L"simreader\\scenarios\\open-fails.scenario",
    L"simreader\\scenarios\\three-readers.scenario",
    L"simreader\\simreader.dll",
    L"uninstall.exe",
};

const std::vector<std::wstring> kInstalledPrograms = {
    L"START-HERE.txt", L"TestVemraQuorl.exe", L"install.log", L"sample_VemraQuorl.exe", L"uninstall.exe",
};

std::vector<std::wstring> Sorted(std::vector<std::wstring> files)
{
    std::sort(files.begin(), files.end(), [](const std::wstring& a, const std::wstring& b) {
        return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return files;
}

TEST(Installer, SilentInstallWithTheSimulatedReaderRunsTheProgramsAndUninstallsWithoutATrace)
{
    const std::wstring folder = DefaultInstallFolder();
    ASSERT_TRUE(FilesBelow(folder).empty()) << "the prefix is not fresh";
    const RegistryLines before = ReadWholeRegistry();

    ASSERT_EQ(Install(L"/SIMREADER"), 0u);
    EXPECT_EQ(Sorted(FilesBelow(folder)), Sorted(kInstalledWithSimReader));
    const std::wstring simreader = folder + L"\\simreader\\simreader.dll";
    EXPECT_EQ(ReadClassServer(), simreader);
    EXPECT_EQ(ReadTypeLibPath(), simreader);
    // Each program's own /RegServer ran.
    EXPECT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, L"AppID\\sample_VemraQuorl.EXE", KEY_WOW64_32KEY));
    EXPECT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, L"AppID\\TestVemraQuorl.EXE", KEY_WOW64_32KEY));

    // Both programs start from the installed folder and list the example scenario's readers.
    const std::wstring scenario = folder + L"\\simreader\\scenarios\\three-readers.scenario";
    const std::vector<std::wstring> readers = {L"Alpha Swipe Sensor", L"Quillmere Optical", L"Tarnwick 读卡器"};
    EXPECT_EQ(ListedReaders(folder + L"\\sample_VemraQuorl.exe", sample_e2e::id::Devices, scenario), readers);
    EXPECT_EQ(ListedReaders(folder + L"\\TestVemraQuorl.exe", testvemraquorl_e2e::id::Devices, scenario), readers);

    for (const wchar_t* program : {L"sample_VemraQuorl", L"TestVemraQuorl"})
        EXPECT_EQ(ShortcutTarget(MenuFolder() + L"\\" + program + L".lnk"), folder + L"\\" + program + L".exe");

    UninstallSilently(folder);
    EXPECT_EQ(FilesBelow(folder), std::vector<std::wstring>{});
    EXPECT_FALSE(harness::FileExists(folder));
    EXPECT_EQ(FilesBelow(MenuFolder()), std::vector<std::wstring>{});
    EXPECT_FALSE(harness::FileExists(MenuFolder()));
    // The uninstaller's copy in the temporary folder is deleted at the next start of Windows.
    ASSERT_EQ(RunToEnd(L"wineboot.exe -r", kInstallTimeoutMs), 0u);
    const std::vector<std::string> changes = Differences(before, ReadWholeRegistry());
    EXPECT_TRUE(changes.empty()) << changes.size() << " registry lines differ:\n" << Joined(changes);
}

// Recording turned on with the installed recorder: the uninstall turns it off (QuorlCtrl's
// registration as the recorder found it) before it deletes the recorder.
TEST(Installer, UninstallTurnsRecordingOffBeforeRemovingTheRecorder)
{
    const std::wstring folder = L"C:\\VemraQuorl recording";
    const std::wstring recordings = L"C:\\VemraQuorl recordings";
    ASSERT_TRUE(::CreateDirectoryW(recordings.c_str(), nullptr));
    const RegistryLines before = ReadWholeRegistry();

    ASSERT_EQ(Install(L"/SIMREADER /RECORDER /D=" + folder), 0u);
    EXPECT_TRUE(harness::FileExists(folder + L"\\recorder\\quorlrec.dll"));
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTreatAsKey, KEY_WOW64_32KEY)) << "recording is on";
    ASSERT_EQ(RunToEnd(L"C:\\windows\\syswow64\\regsvr32.exe /s /n \"/i:" + recordings + L"\" \"" + folder +
                           L"\\recorder\\quorlrec.dll\"",
                       kInstallTimeoutMs),
              0u);
    ASSERT_TRUE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTreatAsKey, KEY_WOW64_32KEY)) << "recording is off";

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ::RemoveDirectoryW(recordings.c_str());
    ASSERT_EQ(RunToEnd(L"wineboot.exe -r", kInstallTimeoutMs), 0u);
    const std::vector<std::string> changes = Differences(before, ReadWholeRegistry());
    EXPECT_TRUE(changes.empty()) << changes.size() << " registry lines differ:\n" << Joined(changes);
}

// QuorlCtrl and its type library registered to a real component's DLL (an invented one).
class AnotherComponentRegistered : public testing::Test
{
protected:
    static constexpr wchar_t kOtherDll[] = L"C:\\Program Files (x86)\\Tarnwick Sensors\\tarnquorl.dll";

    void SetUp() override
    {
        SetString(kClassServerKey, kOtherDll);
        SetString(kTypeLibKey, kOtherDll);
    }
    void TearDown() override
    {
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, L"CLSID\\" QUORL_CLSID, KEY_WOW64_32KEY);
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, L"TypeLib\\" QUORL_LIBID, KEY_WOW64_32KEY);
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

TEST_F(AnotherComponentRegistered, InstallWithTheSimulatedReaderSkipsItAndUninstallLeavesItsRegistration)
{
    const std::wstring folder = L"C:\\VemraQuorl elsewhere";
    const RegistryLines before = ReadWholeRegistry();

    ASSERT_EQ(Install(L"/SIMREADER /D=" + folder), 0u);
    EXPECT_EQ(Sorted(FilesBelow(folder)), Sorted(kInstalledPrograms));
    EXPECT_EQ(ReadClassServer(), kOtherDll);
    EXPECT_EQ(ReadTypeLibPath(), kOtherDll);
    const std::string log = harness::ReadFileBytes(folder + L"\\install.log").value_or("");
    EXPECT_NE(log.find("Simulated reader not installed: QuorlCtrl is registered to another DLL"), std::string::npos)
        << log;

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ASSERT_EQ(RunToEnd(L"wineboot.exe -r", kInstallTimeoutMs), 0u);
    const std::vector<std::string> changes = Differences(before, ReadWholeRegistry());
    EXPECT_TRUE(changes.empty()) << changes.size() << " registry lines differ:\n" << Joined(changes);
}

} // namespace

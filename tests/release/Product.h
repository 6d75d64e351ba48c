#pragma once
// What the installer installs, as a user sees it: the installers under test, the product's
// one name (folder, Start-menu group, Add/Remove Programs), its shortcuts and files, and the
// QuorlCtrl registrations the simulated reader takes.
#include "tests/harness/Text.h"

#include <string>
#include <vector>

namespace release_test
{

inline const std::wstring kInstaller = harness::Utf8ToWide(QUORL_INSTALLER);
// The same installer with an older version number (the upgrade's start).
inline const std::wstring kOlderInstaller = harness::Utf8ToWide(QUORL_OLDER_INSTALLER);
// This installer numbered as the first release: a downgrade to it from this one.
inline const std::wstring kFirstNumberedInstaller = harness::Utf8ToWide(QUORL_FIRST_NUMBERED_INSTALLER);
inline const std::wstring kVersion = L"" QUORL_VERSION;
inline const std::wstring kOlderVersion = L"" QUORL_OLDER_VERSION;
inline const std::wstring kFirstVersion = L"" QUORL_FIRST_VERSION;
inline const std::wstring kProduct = harness::Utf8ToWide(QUORL_PRODUCT);

inline const std::wstring kClassKey = L"CLSID\\" QUORL_CLSID;
inline const std::wstring kClassServerKey = kClassKey + L"\\InprocServer32";
inline const std::wstring kTypeLibKey = L"TypeLib\\" QUORL_LIBID;
inline const std::wstring kTypeLibWin32Key = kTypeLibKey + L"\\" QUORL_LIBVER L"\\0\\win32";
inline const std::wstring kTypeLibWin64Key = kTypeLibKey + L"\\" QUORL_LIBVER L"\\0\\win64";

// Exit codes of a silent install (release/VemraQuorlTools.nsi).
constexpr unsigned long kExitRefused = 3;
constexpr unsigned long kExitNewerInstalled = 4;

// The Start-menu entries: each shortcut's name and the file it starts.
struct Shortcut
{
    const wchar_t* name;
    const wchar_t* target;
};
inline constexpr Shortcut kShortcuts[] = {
    {L"VemraQuorl reader sample (Chinese)", L"sample_VemraQuorl.exe"},
    {L"VemraQuorl reader test (English)", L"TestVemraQuorl.exe"},
    {L"Start here", L"START-HERE.txt"},
};

// Under the installed folder: the programs, the conformance check, the notes, the uninstaller, the installer's copy
// (for Modify) and the install log; with the simulated reader, that and its examples too.
inline const std::vector<std::wstring> kInstalledPrograms = {
    L"install.log", L"quorlcheck.exe", L"quorlcheck.txt",     L"sample_VemraQuorl.exe",
    L"setup.exe",   L"START-HERE.txt", L"TestVemraQuorl.exe", L"uninstall.exe",
};
inline const std::vector<std::wstring> kInstalledWithSimReader = {
    L"install.log",
    L"quorlcheck.exe",
    L"quorlcheck.txt",
    L"sample_VemraQuorl.exe",
    L"setup.exe",
    L"simreader\\README.txt",
    L"simreader\\scenariocheck.exe",
    L"simreader\\scenarios\\low-score.scenario",
    L"simreader\\scenarios\\no-reader.scenario",
    L"simreader\\scenarios\\open-fails.scenario",
    L"simreader\\scenarios\\three-readers.scenario",
    L"simreader\\simreader.dll",
    L"START-HERE.txt",
    L"TestVemraQuorl.exe",
    L"uninstall.exe",
};

// Where an upgrade keeps a START-HERE.txt the user edited, beside the new one.
inline const std::wstring kEditedStartHere = L"START-HERE (edited).txt";

inline std::wstring DefaultInstallFolder(const std::wstring& programFilesX86)
{
    return programFilesX86 + L"\\" + kProduct;
}

} // namespace release_test

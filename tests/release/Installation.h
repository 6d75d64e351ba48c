#pragma once
// The installer run as a user runs it, and what it leaves on the machine: the folders it
// installs into, the shortcuts it makes, the uninstaller it leaves (which copies itself to
// the temporary folder and runs from there, so its own process ends at once), the log it
// keeps and its entry in Add/Remove Programs.
#include <string>
#include <vector>

namespace release_test
{

// The 32-bit Program Files folder and the all-users Start-menu programs folder.
std::wstring ProgramFilesX86();
std::wstring CommonProgramsFolder();
// Runs the command line to its end (at most timeoutMs); its exit code.
unsigned long RunToEnd(const std::wstring& commandLine, unsigned long timeoutMs);
// Runs the installer silently with the switches; its exit code.
unsigned long InstallSilently(const std::wstring& installer, const std::wstring& switches);
// Runs the uninstaller silently and waits until its copy has finished too.
void UninstallSilently(const std::wstring& installFolder);
// What the shortcut starts.
std::wstring ShortcutTarget(const std::wstring& linkPath);
// Names sorted as Windows sorts them (ordinal, ignoring case).
std::vector<std::wstring> SortedNames(std::vector<std::wstring> names);
// The files below a folder (paths relative to it), sorted so; empty when there is no such folder.
std::vector<std::wstring> FilesBelow(const std::wstring& folder);
// The folder's install.log (UTF-16 with a byte-order mark) as UTF-8; empty when there is none
// or it is not UTF-16.
std::string ReadInstallLog(const std::wstring& installFolder);

// One entry of Add/Remove Programs (the 32-bit view's uninstall keys).
struct UninstallEntry
{
    std::wstring key;
    std::wstring displayName, displayVersion, publisher, displayIcon, installLocation, modifyPath;
    unsigned long estimatedSizeKb = 0;
};
// The entries whose display name is <displayName>.
std::vector<UninstallEntry> UninstallEntries(const std::wstring& displayName);

} // namespace release_test

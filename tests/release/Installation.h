#pragma once
// The installer run as a user runs it, and what it leaves on the machine: the folders it
// installs into, the shortcuts it makes, the uninstaller it leaves (which copies itself to
// the temporary folder and runs from there, so its own process ends at once).
#include <string>
#include <vector>

namespace release_test {

// The 32-bit Program Files folder and the all-users Start-menu programs folder.
std::wstring ProgramFilesX86();
std::wstring CommonProgramsFolder();
// Runs the command line to its end (at most timeoutMs); its exit code.
unsigned long RunToEnd(const std::wstring& commandLine, unsigned long timeoutMs);
// Runs the uninstaller silently and waits until its copy has finished too.
void UninstallSilently(const std::wstring& installFolder);
// What the shortcut starts.
std::wstring ShortcutTarget(const std::wstring& linkPath);
// The files below a folder (paths relative to it); empty when there is no such folder.
std::vector<std::wstring> FilesBelow(const std::wstring& folder);

} // namespace release_test

#pragma once
// Checks the installer's tests share: an installation as a user finds it (files, one entry
// in Add/Remove Programs, the shortcuts, the registrations, a readable log), the installed
// programs started, the registry after an uninstall.
#include "tests/release/WholeRegistry.h"

#include <string>
#include <vector>

namespace release_test
{

// One installation of <version> in <folder> with exactly <files> below it, its uninstall
// entry the only one, the Start-menu shortcuts starting its programs, its log naming the
// folder; with the simulated reader, QuorlCtrl's class and type library naming it.
void ExpectOneInstall(const std::wstring& folder, const std::wstring& version, const std::vector<std::wstring>& files);
// Both installed programs start from <folder> and list the example scenario's readers.
void ExpectProgramsListReaders(const std::wstring& folder);
// After Windows' next start (the uninstaller's copy deleted then), the registry is as before.
void ExpectRegistryAsBefore(const RegistryLines& before);
// QuorlCtrl's class server and type library path in the 32-bit view; empty when none.
std::wstring ClassServer32();
std::wstring TypeLibPath32();

} // namespace release_test

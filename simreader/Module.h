#pragma once
// The DLL itself: its handle and path, and the count of live objects and server locks that
// decides DllCanUnloadNow.
#include <windows.h>
#include <string>

namespace simreader {

HINSTANCE ModuleHandle() noexcept;
std::wstring ModulePath();

void ModuleLock() noexcept;
void ModuleUnlock() noexcept;
bool ModuleInUse() noexcept;

} // namespace simreader

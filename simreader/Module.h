#pragma once
// The DLL itself: its handle and path.
#include <windows.h>
#include <string>

namespace simreader
{

HINSTANCE ModuleHandle() noexcept;
std::wstring ModulePath();

} // namespace simreader

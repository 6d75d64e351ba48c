#pragma once
// The full path of a loaded module's file.
#include <windows.h>
#include <string>

namespace simreader {

std::wstring ModuleFilePath(HMODULE module);

} // namespace simreader

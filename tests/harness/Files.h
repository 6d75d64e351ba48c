#pragma once
// Files and registry values of the Wine prefix the test runs in (the program under test
// shares it, so plain file and registry calls see what the program wrote).
#include <windows.h>
#include <optional>
#include <string>

#include "tests/harness/RegistryTree.h"

namespace harness
{

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, std::string_view bytes);
bool FileExists(const std::wstring& path);
// Deletes the file if it is there.
void RemoveFile(const std::wstring& path);

// A string value (REG_SZ / REG_EXPAND_SZ) of a key, or nothing when key or value is missing.
// `view` picks the registry view (KEY_WOW64_32KEY, KEY_WOW64_64KEY; 0: this process's own),
// as a program of that size sees the registry.
std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& subKey, const wchar_t* valueName,
                                               REGSAM view = 0);
bool RegistryKeyExists(HKEY root, const std::wstring& subKey, REGSAM view = 0);

} // namespace harness

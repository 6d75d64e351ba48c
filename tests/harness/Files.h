#pragma once
// Files and registry values of the Wine prefix the test runs in (the program under test
// shares it, so plain file and registry calls see what the program wrote).
#include <windows.h>
#include <optional>
#include <string>

namespace harness {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, std::string_view bytes);
bool FileExists(const std::wstring& path);
// Deletes the file if it is there.
void RemoveFile(const std::wstring& path);

// c:\<code>-<n>.bmp: where a reader program saves its n-th image from a reader.
std::wstring SavedImagePath(int deviceCode, int number);
// Deletes c:\<code>-<n>.bmp for n below 10: the files a run may save.
void RemoveSavedImages(int deviceCode);

// A string value (REG_SZ / REG_EXPAND_SZ) of a key, or nothing when key or value is missing.
std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& subKey, const wchar_t* valueName);
bool RegistryKeyExists(HKEY root, const std::wstring& subKey);

} // namespace harness

#pragma once
// The few registry reads and writes the recorder's switch and factory need, on HKCR.
#include <windows.h>

#include <optional>
#include <string>

namespace recorder {

std::wstring GuidText(REFGUID guid);
std::wstring ClassKey(REFCLSID clsid);

// A string value (REG_SZ, or REG_EXPAND_SZ expanded); none when key or value is missing.
std::optional<std::wstring> ReadString(const std::wstring& key, const wchar_t* name);
std::optional<DWORD> ReadNumber(const std::wstring& key, const wchar_t* name);
bool KeyExists(const std::wstring& key);
LSTATUS WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& value);
LSTATUS WriteNumber(const std::wstring& key, const wchar_t* name, DWORD value);
LSTATUS CreateKey(const std::wstring& key);
// Deletes the key with everything under it; a missing key is no error.
LSTATUS DeleteKeyTree(const std::wstring& key);

} // namespace recorder

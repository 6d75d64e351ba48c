#pragma once
// The few registry reads and writes the recorder's switch and factory need, on HKCR.
#include <windows.h>

#include <optional>
#include <string>

#include "classlib/ClassesRoot.h"

namespace recorder
{

// The classes root's reads, shared with the other tools (classlib/ClassesRoot.h).
using classlib::ClassKey;
using classlib::GuidText;
using classlib::ReadString;

std::optional<DWORD> ReadNumber(const std::wstring& key, const wchar_t* name);
bool KeyExists(const std::wstring& key);
LSTATUS WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& value);
LSTATUS WriteNumber(const std::wstring& key, const wchar_t* name, DWORD value);
LSTATUS CreateKey(const std::wstring& key);
// Deletes the key with everything under it; a missing key is no error.
LSTATUS DeleteKeyTree(const std::wstring& key);

} // namespace recorder

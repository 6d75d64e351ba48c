#pragma once
// HKEY_CLASSES_ROOT's keys as OurRegistration.cpp reads and prunes them, in a chosen view
// (KEY_WOW64_32KEY, KEY_WOW64_64KEY; 0: this process's own).
#include "classlib/Handle.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace simreader
{

// Letter case ignored, as Windows compares key and value names.
bool SameText(const std::wstring& a, const std::wstring& b);

UniqueRegKey OpenKey(const std::wstring& path, REGSAM view, REGSAM access = KEY_READ);
std::vector<std::wstring> SubKeys(HKEY key);

// A value, and its data when it is a string.
struct Value
{
    std::wstring name;
    DWORD type = 0;
    std::wstring text;
};
std::vector<Value> Values(HKEY key);

// Deletes the string value <name> ("" the default one) of HKCR\<key> when <isOurs> says so of its data.
void DeleteValueIf(const std::wstring& key, const std::wstring& name, REGSAM view,
                   const std::function<bool(const std::wstring&)>& isOurs);
// Deletes HKCR\<key> when it holds no value and no subkey; true when it is gone.
bool DeleteKeyIfEmpty(const std::wstring& key, REGSAM view);

} // namespace simreader

#pragma once
// Removing a registry key with everything below it, in a chosen view: what the harness and
// the recorder's tests (built in both trees) restore the registry with.
#include <windows.h>

#include <string>

namespace harness
{

// Deletes the key and everything below it, if it is there, in that view (KEY_WOW64_32KEY,
// KEY_WOW64_64KEY; 0: this process's own).
void RemoveRegistryTree(HKEY root, const std::wstring& subKey, REGSAM view = 0);

} // namespace harness

#pragma once
// Reading the registry's classes root (HKCR): a class's key by its id, and string values.
#include <windows.h>

#include <optional>
#include <string>

namespace classlib
{
// A GUID in registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::wstring GuidText(REFGUID guid);
// "CLSID\{...}": the class's key under HKCR.
std::wstring ClassKey(REFCLSID clsid);
// A string value under HKCR (REG_SZ, or REG_EXPAND_SZ expanded), of any length; none when
// the key or the value is missing. A null `name` reads the key's default value.
std::optional<std::wstring> ReadString(const std::wstring& key, const wchar_t* name);
} // namespace classlib

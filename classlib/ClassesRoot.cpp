#include "classlib/ClassesRoot.h"

#include <objbase.h>

#include <cwchar>

namespace classlib
{
std::wstring GuidText(REFGUID guid)
{
    wchar_t text[39] = {};
    ::StringFromGUID2(guid, text, ARRAYSIZE(text));
    return text;
}

std::wstring ClassKey(REFCLSID clsid)
{
    return L"CLSID\\" + GuidText(clsid);
}

std::optional<std::wstring> ReadString(const std::wstring& key, const wchar_t* name)
{
    DWORD bytes = 0;
    // REG_EXPAND_SZ values come back expanded with this flag alone.
    const DWORD flags = RRF_RT_REG_SZ;
    if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, flags, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, flags, nullptr, value.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(::wcsnlen(value.c_str(), value.size()));
    return value;
}
} // namespace classlib

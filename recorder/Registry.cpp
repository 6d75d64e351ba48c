#include "recorder/Registry.h"
#include "classlib/Handle.h"

#include <objbase.h>

namespace recorder
{

std::optional<DWORD> ReadNumber(const std::wstring& key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool KeyExists(const std::wstring& key)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS)
        return false;
    UniqueRegKey owned(raw);
    return true;
}

namespace
{

LSTATUS OpenOrCreate(const std::wstring& key, UniqueRegKey& out)
{
    HKEY raw = nullptr;
    const LSTATUS status =
        ::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr);
    out.reset(raw);
    return status;
}

LSTATUS SetValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, DWORD bytes)
{
    UniqueRegKey owned;
    const LSTATUS status = OpenOrCreate(key, owned);
    if (status != ERROR_SUCCESS)
        return status;
    return ::RegSetValueExW(owned.get(), name, 0, type, static_cast<const BYTE*>(data), bytes);
}

} // namespace

LSTATUS CreateKey(const std::wstring& key)
{
    UniqueRegKey owned;
    return OpenOrCreate(key, owned);
}

LSTATUS WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    return SetValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

LSTATUS WriteNumber(const std::wstring& key, const wchar_t* name, DWORD value)
{
    return SetValue(key, name, REG_DWORD, &value, sizeof value);
}

LSTATUS DeleteKeyTree(const std::wstring& key)
{
    const LSTATUS status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

} // namespace recorder

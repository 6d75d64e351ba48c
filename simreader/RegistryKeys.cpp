#include "simreader/RegistryKeys.h"

namespace simreader
{

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

UniqueRegKey OpenKey(const std::wstring& path, REGSAM view, REGSAM access)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, access | view, &raw) != ERROR_SUCCESS)
        return UniqueRegKey();
    return UniqueRegKey(raw);
}

std::vector<std::wstring> SubKeys(HKEY key)
{
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD i = 0, size = 256;
         ::RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i, size = 256)
        names.push_back(name);
    return names;
}

std::vector<Value> Values(HKEY key)
{
    std::vector<Value> values;
    for (DWORD i = 0;; ++i)
    {
        wchar_t name[256];
        DWORD nameSize = 256, type = 0, bytes = 0;
        if (::RegEnumValueW(key, i, name, &nameSize, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            break;
        Value value{name, type, {}};
        if (type == REG_SZ || type == REG_EXPAND_SZ)
        {
            std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
            DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
            nameSize = 256;
            if (::RegEnumValueW(key, i, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                                &size) == ERROR_SUCCESS)
                value.text = data.c_str();
        }
        values.push_back(value);
    }
    return values;
}

void DeleteValueIf(const std::wstring& key, const std::wstring& name, REGSAM view,
                   const std::function<bool(const std::wstring&)>& isOurs)
{
    const UniqueRegKey open = OpenKey(key, view, KEY_READ | KEY_SET_VALUE);
    if (!open)
        return;
    for (const Value& value : Values(open.get()))
        if (SameText(value.name, name) && (value.type == REG_SZ || value.type == REG_EXPAND_SZ) && isOurs(value.text))
            ::RegDeleteValueW(open.get(), name.empty() ? nullptr : name.c_str());
}

bool DeleteKeyIfEmpty(const std::wstring& key, REGSAM view)
{
    {
        const UniqueRegKey open = OpenKey(key, view);
        if (!open)
            return true;
        if (!Values(open.get()).empty() || !SubKeys(open.get()).empty())
            return false;
    }
    return ::RegDeleteKeyExW(HKEY_CLASSES_ROOT, key.c_str(), view, 0) == ERROR_SUCCESS;
}

} // namespace simreader

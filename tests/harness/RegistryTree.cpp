/*
 * Deletes a registry key in two steps, as RegDeleteTreeW without a subkey name empties the opened
 * key but leaves the key itself, which then has to be deleted by name through its parent.
 */
#include "tests/harness/RegistryTree.h"

#include "classlib/Handle.h"

namespace harness
{

void RemoveRegistryTree(HKEY root, const std::wstring& subKey, REGSAM view)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_ALL_ACCESS | view, &raw) != ERROR_SUCCESS)
        return;
    {
        UniqueRegKey key(raw);
        ::RegDeleteTreeW(key.get(), nullptr);
    }
    // A\B\C splits into parent A\B and leaf C; without a backslash, npos + 1 wraps to 0 below and
    // the whole name is the leaf.
    const size_t slash = subKey.rfind(L'\\');
    HKEY parentRaw = nullptr;
    const std::wstring parent = slash == std::wstring::npos ? std::wstring() : subKey.substr(0, slash);
    if (::RegOpenKeyExW(root, parent.c_str(), 0, KEY_ALL_ACCESS | view, &parentRaw) != ERROR_SUCCESS)
        return;
    UniqueRegKey parentKey(parentRaw);
    ::RegDeleteKeyExW(parentKey.get(), subKey.substr(slash + 1).c_str(), view, 0);
}

} // namespace harness

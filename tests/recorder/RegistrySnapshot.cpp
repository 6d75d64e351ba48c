#include "RegistrySnapshot.h"
#include "recorder/RecorderClass.h"
#include "recorder/Registry.h"
#include "classlib/Handle.h"
#include "tests/harness/RegistryTree.h"
#include "VemraQuorl.h"

namespace recorder_test
{

namespace
{

RegistryTree ReadOpen(HKEY key, REGSAM view)
{
    RegistryTree tree;
    for (DWORD i = 0;; ++i)
    {
        wchar_t name[16384];
        DWORD nameLength = std::size(name);
        DWORD type = 0;
        DWORD bytes = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            break;
        RegistryTree::Value value{std::wstring(name, nameLength), type, std::vector<BYTE>(bytes)};
        nameLength = std::size(name);
        ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, value.data.data(), &bytes);
        tree.values.push_back(std::move(value));
    }
    for (DWORD i = 0;; ++i)
    {
        wchar_t name[256];
        DWORD nameLength = std::size(name);
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY raw = nullptr;
        if (::RegOpenKeyExW(key, name, 0, KEY_READ | view, &raw) != ERROR_SUCCESS)
            continue;
        UniqueRegKey sub(raw);
        tree.keys.emplace_back(std::wstring(name, nameLength), ReadOpen(sub.get(), view));
    }
    return tree;
}

void WriteOpen(HKEY key, const RegistryTree& tree, REGSAM view)
{
    for (const auto& v : tree.values)
        ::RegSetValueExW(key, v.name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
    for (const auto& [name, sub] : tree.keys)
    {
        HKEY raw = nullptr;
        if (::RegCreateKeyExW(key, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &raw, nullptr) !=
            ERROR_SUCCESS)
            continue;
        UniqueRegKey owned(raw);
        WriteOpen(owned.get(), sub, view);
    }
}

} // namespace

std::optional<RegistryTree> ReadTree(const std::wstring& key, REGSAM view)
{
    return ReadTree(HKEY_CLASSES_ROOT, key, view);
}

std::optional<RegistryTree> ReadTree(HKEY root, const std::wstring& key, REGSAM view)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | view, &raw) != ERROR_SUCCESS)
        return std::nullopt;
    UniqueRegKey owned(raw);
    return ReadOpen(owned.get(), view);
}

void WriteTree(const std::wstring& key, const std::optional<RegistryTree>& tree, REGSAM view)
{
    harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, key, view);
    if (!tree)
        return;
    HKEY raw = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &raw,
                          nullptr) != ERROR_SUCCESS)
        return;
    UniqueRegKey owned(raw);
    WriteOpen(owned.get(), *tree, view);
}

RegistryGuard::RegistryGuard(std::vector<std::wstring> keys, REGSAM view) : m_view(view)
{
    for (auto& key : keys)
    {
        auto tree = ReadTree(key, view);
        m_saved.emplace_back(std::move(key), std::move(tree));
    }
}

RegistryGuard::~RegistryGuard()
{
    for (const auto& [key, tree] : m_saved)
        if (ReadTree(key, m_view) != tree)
            WriteTree(key, tree, m_view);
}

bool RegistryGuard::Unchanged() const
{
    for (const auto& [key, tree] : m_saved)
        if (ReadTree(key, m_view) != tree)
            return false;
    return true;
}

std::vector<std::wstring> RecordingKeys()
{
    return {recorder::ClassKey(CLSID_QuorlCtrl), recorder::ClassKey(recorder::kRecorderClsid)};
}

} // namespace recorder_test

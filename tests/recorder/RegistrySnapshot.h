#pragma once
// A registry key with everything under it, taken as it is and put back exactly (also when
// it did not exist), so that a test leaves the prefix's shared registry as it found it.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace recorder_test
{

struct RegistryTree
{
    struct Value
    {
        std::wstring name;
        DWORD type = 0;
        std::vector<BYTE> data;
        bool operator==(const Value&) const = default;
    };
    std::vector<Value> values;
    std::vector<std::pair<std::wstring, RegistryTree>> keys;
    bool operator==(const RegistryTree&) const = default;
};

// The key under HKCR, or nothing when it does not exist; `view` (KEY_WOW64_32KEY,
// KEY_WOW64_64KEY, 0 for this process's own) picks the registry view.
std::optional<RegistryTree> ReadTree(const std::wstring& key, REGSAM view = 0);
// The same under another root key (an empty key: the root itself).
std::optional<RegistryTree> ReadTree(HKEY root, const std::wstring& key, REGSAM view);
void WriteTree(const std::wstring& key, const std::optional<RegistryTree>& tree, REGSAM view = 0);

// Restores the keys on destruction, whatever the test did to them.
class RegistryGuard
{
public:
    explicit RegistryGuard(std::vector<std::wstring> keys, REGSAM view = 0);
    RegistryGuard(const RegistryGuard&) = delete;
    RegistryGuard& operator=(const RegistryGuard&) = delete;
    ~RegistryGuard();

    // True when every key is as it was when the guard was made.
    bool Unchanged() const;

private:
    std::vector<std::pair<std::wstring, std::optional<RegistryTree>>> m_saved;
    REGSAM m_view;
};

// The keys a recording test touches: QuorlCtrl's class and the recorder's.
std::vector<std::wstring> RecordingKeys();

} // namespace recorder_test

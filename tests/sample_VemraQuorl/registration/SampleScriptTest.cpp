// The program's registry script (resource 103 of the program file), run by the system's
// registrar into a private key that stands in for HKEY_CLASSES_ROOT, so that the whole
// effect of the script is visible, including what unregistration leaves behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/ComPtr.h"
#include "classlib/Handle.h"
#include "classlib/Registrar.h"
#include "tests/harness/Files.h"
#include "tests/harness/Text.h"
#include "tests/sample_VemraQuorl/registration/SampleAppId.h"

namespace
{
constexpr wchar_t kStandInKey[] = L"Software\\VemraQuorlTests\\ClassesRoot";

// Gives an empty list both for a key without subkeys and for one that cannot be opened, so a
// caller that needs the key to exist must check that separately.
std::vector<std::wstring> SubkeyNames(HKEY root, const std::wstring& path)
{
    std::vector<std::wstring> names;
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS)
        return names;
    UniqueRegKey key(raw);
    wchar_t name[256];
    for (DWORD i = 0;; ++i)
    {
        // Reset on each pass: the call takes the buffer size in and puts the name's length out, so
        // a reused value would make a longer next name fail and end the list early.
        DWORD length = ARRAYSIZE(name);
        if (::RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

// HKEY_CLASSES_ROOT of this process redirected to an empty key of the user's, for the
// lifetime of the object.
class StandInClassesRoot
{
public:
    // Deletes what an aborted run may have left, so that a test sees only its own keys. A failure
    // here does not throw; it shows in Active().
    StandInClassesRoot()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kStandInKey);
        HKEY raw = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kStandInKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr) ==
            ERROR_SUCCESS)
            m_key.reset(raw);
        m_overridden = m_key && ::RegOverridePredefKey(HKEY_CLASSES_ROOT, m_key.get()) == ERROR_SUCCESS;
    }
    StandInClassesRoot(const StandInClassesRoot&) = delete;
    StandInClassesRoot& operator=(const StandInClassesRoot&) = delete;
    ~StandInClassesRoot()
    {
        // The redirection holds for the whole process, so it is undone first, before the key it
        // points to is closed and deleted.
        if (m_overridden)
            ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        m_key.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kStandInKey);
    }
    bool Active() const noexcept { return m_overridden; }

private:
    UniqueRegKey m_key;
    bool m_overridden = false;
};

class SampleRegistryScript : public testing::Test
{
protected:
    // m_root is a member, so HKEY_CLASSES_ROOT is already redirected here. If that failed, the
    // assertion keeps the test body from running the script against the real one.
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        ASSERT_TRUE(m_root.Active());
        ASSERT_EQ(::CoCreateInstance(CLSID_Registrar, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IRegistrar),
                                     reinterpret_cast<void**>(&m_registrar)),
                  S_OK);
        ASSERT_EQ(m_registrar->AddReplacement(L"APPID", kSampleAppId.c_str()), S_OK);
    }
    void TearDown() override
    {
        // Released by hand because the member's own destructor runs only after TearDown, when COM
        // is already shut down.
        m_registrar.Release();
        ::CoUninitialize();
    }

    const std::wstring m_exe = harness::WindowsPath(SAMPLE_EXE);
    StandInClassesRoot m_root;
    CComPtr<IRegistrar> m_registrar;
};

TEST_F(SampleRegistryScript, WritesTwoAppIdSubkeysAndRemovesOnlyThem)
{
    ASSERT_EQ(m_registrar->ResourceRegister(m_exe.c_str(), 103, L"REGISTRY"), S_OK);

    const std::wstring root = kStandInKey;
    EXPECT_EQ(SubkeyNames(HKEY_CURRENT_USER, root), std::vector<std::wstring>{L"AppID"});
    std::vector<std::wstring> appIdKeys = SubkeyNames(HKEY_CURRENT_USER, root + L"\\AppID");
    // The order of enumeration is not promised. Sorted, the program's name comes first, as 's'
    // (0x73) is below '{' (0x7B).
    std::sort(appIdKeys.begin(), appIdKeys.end());
    EXPECT_EQ(appIdKeys, (std::vector<std::wstring>{L"sample_VemraQuorl.EXE", kSampleAppId})); // sorted
    EXPECT_EQ(harness::ReadRegistryString(HKEY_CURRENT_USER, root + L"\\AppID\\" + kSampleAppId, nullptr),
              L"sample_VemraQuorl");
    EXPECT_EQ(harness::ReadRegistryString(HKEY_CURRENT_USER, root + L"\\AppID\\sample_VemraQuorl.EXE", L"AppID"),
              kSampleAppId);

    ASSERT_EQ(m_registrar->ResourceUnregister(m_exe.c_str(), 103, L"REGISTRY"), S_OK);
    EXPECT_TRUE(harness::RegistryKeyExists(HKEY_CURRENT_USER, root + L"\\AppID")) << "AppID is kept";
    // An empty list alone would also fit a missing key; the check above rules that out.
    EXPECT_TRUE(SubkeyNames(HKEY_CURRENT_USER, root + L"\\AppID").empty());
}
} // namespace

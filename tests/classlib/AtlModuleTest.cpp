// The COM module driven in this process: its class-object table with COM, the class
// entries' registry updates, and the type library found beside the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AtlModule.h"
#include "classlib/ComPtr.h"
#include "classlib/ModulePath.h"
#include "tests/harness/Files.h"
#include "tests/harness/Text.h"

namespace
{
// A class only this test serves, and an application identifier of its own.
constexpr CLSID kTestClsid = {0x5C0E93D2, 0x7A41, 0x4B7E, {0x9D, 0x10, 0x3E, 0x61, 0x2F, 0xA4, 0x88, 0x01}};
// Differs from kTestClsid in the last byte only, 02 against 01.
constexpr GUID kTestAppId = {0x5C0E93D2, 0x7A41, 0x4B7E, {0x9D, 0x10, 0x3E, 0x61, 0x2F, 0xA4, 0x88, 0x02}};
const std::wstring kTypeLibKey = L"TypeLib\\{6A1D4E27-93B0-4C5F-8E72-0B3F9D1C6A58}";
// The module runs inside this test, so the platform subkey follows the test's own pointer size: 8
// bytes gives win64, otherwise win32.
const std::wstring kTypeLibPathKey = kTypeLibKey + (sizeof(void*) == 8 ? L"\\1.0\\0\\win64" : L"\\1.0\\0\\win32");

// A class factory that lives as long as the test program; its reference count is nominal.
class StaticFactory final : public IClassFactory
{
public:
    // Hands out the same static object without counting a reference, which is enough because the
    // counts below are constants.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) noexcept override
    {
        if (riid != IID_IUnknown && riid != IID_IClassFactory)
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return 2; }
    // Never reaches 0, so callers may release as often as they like and the static object stays
    // valid.
    ULONG STDMETHODCALLTYPE Release() noexcept override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** out) noexcept override
    {
        *out = nullptr;
        // The tests ask for the class object only and never need an instance from it.
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) noexcept override { return S_OK; }
};

StaticFactory g_factory;
// Global because the table's entries are plain functions that carry no context; SetUp empties it
// so that one test's updates do not show up in the next.
std::vector<bool> g_registryUpdates; // doRegister of every update, in order

HRESULT GetTestClassObject(REFIID riid, void** out)
{
    return g_factory.QueryInterface(riid, out);
}

HRESULT RecordRegistryUpdate(bool doRegister)
{
    g_registryUpdates.push_back(doRegister);
    return S_OK;
}

// One entry, so each registration or unregistration of the server adds exactly one element to
// g_registryUpdates.
constexpr ClassObjectEntry kTestClasses[] = {{&kTestClsid, GetTestClassObject, RecordRegistryUpdate}};

class AtlModule : public testing::Test
{
protected:
    // The type library key is removed here as well as in TearDown, so a run that was cut short
    // cannot leave an entry that changes the next result.
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        g_registryUpdates.clear();
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kTypeLibKey.c_str());
    }
    // COM is closed last, after the tests' modules and pointers have gone out of scope. Deleting
    // the .tlb simply fails in tests that never copied one.
    void TearDown() override
    {
        ::DeleteFileW(m_besideTlb.c_str());
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kTypeLibKey.c_str());
        ::CoUninitialize();
    }

    // Asks COM itself, not the module's table, so it shows what a client would find. Every failure
    // code counts as unavailable.
    static bool ClassObjectAvailable()
    {
        // Releases the class object on return, so no reference is held when a test goes on to
        // revoke it.
        CComPtr<IClassFactory> factory;
        return SUCCEEDED(::CoGetClassObject(kTestClsid, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                                            reinterpret_cast<void**>(&factory)));
    }

    // Same folder and base name as the test program, with .tlb as the extension, which is where
    // the module looks.
    const std::wstring m_besideTlb = ReplaceExtension(ProgramPath(), L".tlb");
};

TEST_F(AtlModule, MakesItsClassObjectsAvailableUntilRevoked)
{
    CAtlMfcModule module(kTestAppId, kTestClasses);
    // Proves that nothing else serves the class, so the later success must come from
    // RegisterClassObjects.
    ASSERT_FALSE(ClassObjectAvailable());
    ASSERT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    EXPECT_TRUE(ClassObjectAvailable());
    EXPECT_EQ(module.RevokeClassObjects(), S_OK);
    EXPECT_FALSE(ClassObjectAvailable());
}

TEST_F(AtlModule, EmptyTableRegistersNothing)
{
    CAtlMfcModule module(kTestAppId, {});
    EXPECT_EQ(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    EXPECT_FALSE(ClassObjectAvailable());
    // Revoking with nothing registered is expected to succeed too.
    EXPECT_EQ(module.RevokeClassObjects(), S_OK);
}

TEST_F(AtlModule, ServerRegistrationUpdatesEveryClassThenTheTypeLibrary)
{
    CAtlMfcModule module(kTestAppId, kTestClasses);
    EXPECT_EQ(module.RegisterServer(false), S_OK);
    EXPECT_EQ(module.UnregisterServer(false), S_OK);
    // true comes from RegisterServer and false from UnregisterServer; passing false to both leaves
    // the type library step out.
    EXPECT_EQ(g_registryUpdates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey)) << "no type library was asked for";
}

// This test program embeds no type library, so the module takes the .tlb file beside it.
TEST_F(AtlModule, TypeLibraryBesideTheProgramIsRegisteredUnderItsPath)
{
    // The file has to be in place before RegisterServer looks for it, so a failed copy ends the
    // test here.
    ASSERT_TRUE(::CopyFileW(harness::WindowsPath(MODULE_TEST_TLB).c_str(), m_besideTlb.c_str(), FALSE));
    CAtlMfcModule module(kTestAppId, {});
    EXPECT_EQ(module.RegisterServer(true), S_OK);
    EXPECT_EQ(harness::ReadRegistryString(HKEY_CLASSES_ROOT, kTypeLibPathKey, nullptr), m_besideTlb);
    EXPECT_EQ(module.UnregisterServer(true), S_OK);
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey));
}

// Nothing to remove is no failure: the library's version is not registered.
TEST_F(AtlModule, UnregisteringALibraryThatIsNotRegisteredHasNothingToDo)
{
    ASSERT_TRUE(::CopyFileW(harness::WindowsPath(MODULE_TEST_TLB).c_str(), m_besideTlb.c_str(), FALSE));
    CAtlMfcModule module(kTestAppId, {});
    EXPECT_EQ(module.UnregisterServer(true), S_FALSE);
    EXPECT_EQ(module.RegisterServer(true), S_OK);
    EXPECT_EQ(module.UnregisterServer(true), S_OK);
    EXPECT_EQ(module.UnregisterServer(true), S_FALSE);
}

TEST_F(AtlModule, WithoutAnyTypeLibraryServerRegistrationFailsAndWritesNothing)
{
    CAtlMfcModule module(kTestAppId, {});
    EXPECT_TRUE(FAILED(module.RegisterServer(true)));
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey));
    // Unregistering needs the library as well, so it fails in the same way when no file is found.
    EXPECT_TRUE(FAILED(module.UnregisterServer(true)));
}
// Without COM the registrar cannot be created: the script step reports it and does nothing.
TEST_F(AtlModule, RegistryScriptFailsQuietlyWhenTheRegistrarCannotBeCreated)
{
    ::CoUninitialize();
    CAtlMfcModule module(kTestAppId, {});
    // The result is kept and checked only after COM is initialized again, which restores the
    // balance that TearDown's CoUninitialize expects.
    const HRESULT hr = module.UpdateRegistryFromResource(103, true);
    ::CoInitialize(nullptr);
    EXPECT_EQ(hr, CO_E_NOTINITIALIZED);
}
} // namespace

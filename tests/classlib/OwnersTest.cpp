// classlib's owners of a VARIANT and of a loaded module: each gives back what it holds once.
#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

#include "classlib/Handle.h"
#include "classlib/Variant.h"

namespace
{
// An object that counts the references it was given back.
class CountedObject : public IUnknown
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = iid == IID_IUnknown ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    ULONG references = 1;
};

TEST(UniqueVariant, ReleasesWhatItHoldsOnceThoughMoved)
{
    CountedObject object;
    {
        UniqueVariant first;
        EXPECT_EQ(V_VT(&first.v), VT_EMPTY);
        object.AddRef();
        V_VT(&first.v) = VT_UNKNOWN;
        V_UNKNOWN(&first.v) = &object;
        UniqueVariant second(std::move(first));
        EXPECT_EQ(V_VT(&first.v), VT_EMPTY); // the source gives up what it held
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);
}

// A module this test alone loads (the programs never link it).
constexpr const wchar_t* kModule = L"msimg32.dll";

TEST(UniqueModule, FreesTheModuleItLoadedAndNoneItGaveUp)
{
    ASSERT_EQ(::GetModuleHandleW(kModule), nullptr);
    {
        const UniqueModule module(::LoadLibraryW(kModule));
        ASSERT_TRUE(module);
        EXPECT_EQ(::GetModuleHandleW(kModule), module.get());
    }
    EXPECT_EQ(::GetModuleHandleW(kModule), nullptr);
    UniqueModule kept(::LoadLibraryW(kModule));
    const HMODULE raw = kept.release();
    kept.reset();
    EXPECT_EQ(::GetModuleHandleW(kModule), raw);
    ::FreeLibrary(raw);
}
} // namespace

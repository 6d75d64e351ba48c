// The reader component's registered type library, and the identifiers the build declares
// for it, against the published contract.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "VemraQuorl.h"
#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"
#include "tests/component/ReaderContract.h"

namespace
{
// The text must have the braced form that IIDFromString reads. Bad text records a failure but does
// not end the test.
GUID Parse(const wchar_t* text)
{
    GUID guid{};
    EXPECT_HRESULT_SUCCEEDED(::IIDFromString(text, &guid));
    return guid;
}

// Enough for comparing with the contract's names: any UTF-16 unit outside ASCII becomes '?', so
// such a name shows as a mismatch and is not lost silently.
std::string Narrow(const CComBSTR& text)
{
    std::string out;
    for (wchar_t c : text.View())
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string TypeName(const TYPEDESC& type)
{
    switch (type.vt)
    {
    case VT_PTR:
        return TypeName(*type.lptdesc) + "*";
    case VT_I2:
        return "I2";
    case VT_I4:
        return "I4";
    case VT_BSTR:
        return "BSTR";
    default:
        return "VT" + std::to_string(type.vt);
    }
}

struct Function
{
    MEMBERID memid;
    std::string name;
    std::string params; // as in ReaderContract.h
    int slot;           // position in the vtable
};

// Every function that `info` itself describes, with its name and parameter types.
std::vector<Function> Functions(ITypeInfo* info)
{
    std::vector<Function> functions;
    FUNCDESC* desc = nullptr;
    // There is no count to read first: GetFuncDesc fails for the index after the last function,
    // and that ends the loop.
    for (UINT i = 0; SUCCEEDED(info->GetFuncDesc(i, &desc)); ++i)
    {
        // oVft is an offset in bytes, so it is divided by the pointer size: 56 / 8 in a 64-bit
        // build and 28 / 4 in a 32-bit one both give slot 7. The member identifier is copied
        // because it is needed after desc is released.
        Function f{desc->memid, {}, {}, static_cast<int>(desc->oVft / static_cast<SHORT>(sizeof(void*)))};
        // Types are joined by single spaces, without one in front: a short and an out string give
        // "I2 BSTR*".
        for (SHORT p = 0; p < desc->cParams; ++p)
            f.params += (p ? " " : "") + TypeName(desc->lprgelemdescParam[p].tdesc);
        info->ReleaseFuncDesc(desc);
        CComBSTR name;
        // A FUNCDESC holds no name, so the name is looked up by member identifier.
        EXPECT_HRESULT_SUCCEEDED(info->GetDocumentation(f.memid, &name, nullptr, nullptr, nullptr));
        f.name = Narrow(name);
        functions.push_back(f);
    }
    return functions;
}

TEST(ComponentIdentifiers, DeclaredIdentifiersAreThePublishedOnes)
{
    const struct
    {
        const ContractIdentifier& published;
        const GUID& declared;
    } cases[] = {{kLibrary, LIBID_VemraQuorlLib},
                 {kClass, CLSID_QuorlCtrl},
                 {kInterface, IID_IQuorlCtrl},
                 {kEvents, DIID__IQuorlCtrlEvents}};
    for (const auto& c : cases)
        EXPECT_TRUE(IsEqualGUID(Parse(c.published.guid), c.declared)) << c.published.name;
}

class ComponentTypeLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Finds the library through the registry. If this fails, gtest does not run the test's
        // body, so the tests can use lib without checking it.
        ASSERT_HRESULT_SUCCEEDED(::LoadRegTypeLib(Parse(kLibrary.guid), 1, 0, LOCALE_NEUTRAL, &lib))
            << "the reader's type library 1.0 is not registered";
    }

    // Returns a null pointer after recording the failure, so callers assert the result before
    // using it.
    CComPtr<ITypeInfo> TypeOf(const ContractIdentifier& id)
    {
        CComPtr<ITypeInfo> info;
        EXPECT_HRESULT_SUCCEEDED(lib->GetTypeInfoOfGuid(Parse(id.guid), &info)) << id.name;
        return info;
    }

    CComPtr<ITypeLib> lib;
};

TEST_F(ComponentTypeLibrary, IsVersionOneZeroUnderThePublishedIdentifier)
{
    TLIBATTR* attr = nullptr;
    ASSERT_HRESULT_SUCCEEDED(lib->GetLibAttr(&attr));
    // Copied so that the attributes are released before any check can leave the test early.
    const TLIBATTR copy = *attr;
    lib->ReleaseTLibAttr(attr);
    EXPECT_TRUE(IsEqualGUID(copy.guid, Parse(kLibrary.guid)));
    EXPECT_EQ(copy.wMajorVerNum, 1);
    EXPECT_EQ(copy.wMinorVerNum, 0);
    CComBSTR name;
    // Index -1 asks for the documentation of the library itself, not of one of its types.
    ASSERT_HRESULT_SUCCEEDED(lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr));
    EXPECT_EQ(Narrow(name), kLibrary.name);
}

TEST_F(ComponentTypeLibrary, DescribesTheClassItsDualInterfaceAndItsEvents)
{
    // A dual interface is described as a dispinterface with the dual flag set, hence
    // TKIND_DISPATCH for both interfaces; the flag tells them apart.
    const struct
    {
        const ContractIdentifier& id;
        TYPEKIND kind;
        bool dual;
    } cases[] = {{kClass, TKIND_COCLASS, false}, {kInterface, TKIND_DISPATCH, true}, {kEvents, TKIND_DISPATCH, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.name);
        CComPtr<ITypeInfo> info = TypeOf(c.id);
        ASSERT_TRUE(info);
        CComBSTR name;
        ASSERT_HRESULT_SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr));
        EXPECT_EQ(Narrow(name), c.id.name);
        TYPEATTR* attr = nullptr;
        ASSERT_HRESULT_SUCCEEDED(info->GetTypeAttr(&attr));
        // The checks up to ReleaseTypeAttr are EXPECTs, which do not return, so the attributes are
        // released even when one fails.
        EXPECT_EQ(attr->typekind, c.kind);
        EXPECT_EQ((attr->wTypeFlags & TYPEFLAG_FDUAL) != 0, c.dual);
        info->ReleaseTypeAttr(attr);
    }
}

TEST_F(ComponentTypeLibrary, ClassSourcesItsEventsByDefault)
{
    CComPtr<ITypeInfo> coclass = TypeOf(kClass);
    ASSERT_TRUE(coclass);
    std::map<std::string, int> flagsByInterface;
    INT flags = 0;
    // Ends at the first index for which the class has no interface.
    for (UINT i = 0; SUCCEEDED(coclass->GetImplTypeFlags(i, &flags)); ++i)
    {
        HREFTYPE ref = 0;
        CComPtr<ITypeInfo> implemented;
        ASSERT_HRESULT_SUCCEEDED(coclass->GetRefTypeOfImplType(i, &ref));
        ASSERT_HRESULT_SUCCEEDED(coclass->GetRefTypeInfo(ref, &implemented));
        CComBSTR name;
        ASSERT_HRESULT_SUCCEEDED(implemented->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr));
        // Keyed by name, so the order in the library does not matter, while an additional
        // interface still makes the maps differ.
        flagsByInterface[Narrow(name)] = flags;
    }
    // Both interfaces are defaults of their kind: one for calls into the class, the other, marked
    // as source, for the events it fires.
    const std::map<std::string, int> expected = {
        {kInterface.name, IMPLTYPEFLAG_FDEFAULT},
        {kEvents.name, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
    };
    EXPECT_EQ(flagsByInterface, expected);
}

TEST_F(ComponentTypeLibrary, EventsHaveTheirDispatchIdentifiersAndParameterTypes)
{
    CComPtr<ITypeInfo> events = TypeOf(kEvents);
    ASSERT_TRUE(events);
    // Both maps are keyed by dispatch identifier, so one comparison finds a missing, extra,
    // renumbered or changed event.
    std::map<MEMBERID, std::string> found, expected;
    for (const Function& f : Functions(events))
        found[f.memid] = f.name + "(" + f.params + ")";
    for (const ContractFunction& e : kEventFunctions)
        expected[e.number] = std::string(e.name) + "(" + std::string(e.params) + ")";
    EXPECT_EQ(found, expected);
}

// The vtable half of the dual interface: each called method in its slot, with its
// parameters; the reserved slots hold their places so that later offsets match.
TEST_F(ComponentTypeLibrary, MethodsSitInTheirVtableSlots)
{
    CComPtr<ITypeInfo> dispatch = TypeOf(kInterface);
    ASSERT_TRUE(dispatch);
    HREFTYPE ref = 0;
    CComPtr<ITypeInfo> vtable;
    ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeOfImplType(-1, &ref));
    ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeInfo(ref, &vtable));

    constexpr int kFirstSlot = 7; // after IUnknown's three methods and IDispatch's four
    std::map<int, std::string> bySlot;
    for (const Function& f : Functions(vtable))
        bySlot[f.slot - kFirstSlot + 1] = f.name + "(" + f.params + ")";
    ASSERT_EQ(bySlot.size(), static_cast<std::size_t>(kMethodCount));
    EXPECT_EQ(bySlot.begin()->first, 1);
    EXPECT_EQ(bySlot.rbegin()->first, kMethodCount);
    for (const ContractFunction& m : kMethods)
        EXPECT_EQ(bySlot[m.number], std::string(m.name) + "(" + std::string(m.params) + ")") << "method " << m.number;
}
} // namespace

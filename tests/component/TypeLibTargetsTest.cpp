// The component's type library as each Windows target's build makes it. Only the 64-bit
// stdole2.tlb exists here, so the i686 build imports that one; what it writes must not
// depend on it: the import names stdole2 by library identifier, version and locale, and
// each loader resolves it to its own platform's stdole2.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"
#include "tests/harness/Text.h"

namespace
{
// {00020430-0000-0000-C000-000000000046}: OLE Automation (stdole2.tlb) 2.0.
constexpr GUID kStdOle = {0x00020430, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

std::string Text(REFGUID guid)
{
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return harness::WideToUtf8(text);
}

struct Library
{
    CComPtr<ITypeLib> lib;
    TLIBATTR attr{};
};

Library Load(const char* path)
{
    Library loaded;
    const std::wstring file = harness::WindowsPath(path);
    EXPECT_EQ(::LoadTypeLibEx(file.c_str(), REGKIND_NONE, &loaded.lib), S_OK) << path;
    TLIBATTR* attr = nullptr;
    if (loaded.lib && SUCCEEDED(loaded.lib->GetLibAttr(&attr)))
    {
        loaded.attr = *attr;
        loaded.lib->ReleaseTLibAttr(attr);
    }
    return loaded;
}

// What registering the library writes and what its types lean on, one line per type and per
// type it implements or derives from (with the library that type comes from), leaving out
// the sizes and vtable offsets that differ between the targets by pointer size.
std::vector<std::string> Describe(ITypeLib* lib)
{
    std::vector<std::string> lines;
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i)
    {
        CComPtr<ITypeInfo> info;
        TYPEATTR* attr = nullptr;
        CComBSTR name;
        if (FAILED(lib->GetTypeInfo(i, &info)) || FAILED(info->GetTypeAttr(&attr)) ||
            FAILED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)))
        {
            ADD_FAILURE() << "type " << i << " cannot be read";
            continue;
        }
        lines.push_back(harness::WideToUtf8(name.View()) + " " + Text(attr->guid) + " kind " +
                        std::to_string(attr->typekind) + " flags " + std::to_string(attr->wTypeFlags) + " functions " +
                        std::to_string(attr->cFuncs) + " version " + std::to_string(attr->wMajorVerNum) + "." +
                        std::to_string(attr->wMinorVerNum));
        const WORD implemented = attr->cImplTypes;
        info->ReleaseTypeAttr(attr);
        for (UINT j = 0; j < implemented; ++j)
        {
            HREFTYPE ref = 0;
            CComPtr<ITypeInfo> base;
            CComPtr<ITypeLib> from;
            UINT index = 0;
            TYPEATTR* baseAttr = nullptr;
            TLIBATTR* fromAttr = nullptr;
            if (FAILED(info->GetRefTypeOfImplType(j, &ref)) || FAILED(info->GetRefTypeInfo(ref, &base)) ||
                FAILED(base->GetTypeAttr(&baseAttr)) || FAILED(base->GetContainingTypeLib(&from, &index)) ||
                FAILED(from->GetLibAttr(&fromAttr)))
            {
                ADD_FAILURE() << "the type " << j << " that " << lines.back() << " builds on cannot be resolved";
                if (baseAttr)
                    base->ReleaseTypeAttr(baseAttr);
                continue;
            }
            lines.push_back("  on " + Text(baseAttr->guid) + " from " + Text(fromAttr->guid) + " " +
                            std::to_string(fromAttr->wMajorVerNum) + "." + std::to_string(fromAttr->wMinorVerNum) +
                            " locale " + std::to_string(fromAttr->lcid));
            base->ReleaseTypeAttr(baseAttr);
            from->ReleaseTLibAttr(fromAttr);
        }
    }
    return lines;
}

class ComponentTypeLibraryTargets : public testing::Test
{
protected:
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

TEST_F(ComponentTypeLibraryTargets, TheI686LibraryDescribesTheSameTypesOnTheSameStdole2)
{
    const Library win64 = Load(COMPONENT_TLB);
    const Library win32 = Load(COMPONENT_TLB_WIN32);
    ASSERT_TRUE(win64.lib && win32.lib);
    EXPECT_EQ(win64.attr.syskind, SYS_WIN64);
    EXPECT_EQ(win32.attr.syskind, SYS_WIN32);
    EXPECT_EQ(Text(win32.attr.guid), Text(win64.attr.guid));
    EXPECT_EQ(win32.attr.lcid, win64.attr.lcid);
    EXPECT_EQ(win32.attr.wMajorVerNum, win64.attr.wMajorVerNum);
    EXPECT_EQ(win32.attr.wMinorVerNum, win64.attr.wMinorVerNum);
    EXPECT_EQ(win32.attr.wLibFlags, win64.attr.wLibFlags);

    const std::vector<std::string> described = Describe(win64.lib);
    EXPECT_EQ(Describe(win32.lib), described);

    // Outside the library itself the types lean on stdole2 2.0 alone: IDispatch.
    const std::string own = " from " + Text(win64.attr.guid) + " ";
    const std::string dispatch = "  on " + Text(IID_IDispatch) + " from " + Text(kStdOle) + " 2.0 locale 0";
    int imported = 0;
    for (const std::string& line : described)
        if (line.rfind("  on ", 0) == 0 && line.find(own) == std::string::npos)
        {
            EXPECT_EQ(line, dispatch);
            ++imported;
        }
    EXPECT_GT(imported, 0) << "the library imports nothing from stdole2";
}
} // namespace

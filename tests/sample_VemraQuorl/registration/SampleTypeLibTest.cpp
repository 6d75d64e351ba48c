// The sample program's own type library, as built and as embedded in the program file.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>

#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/Text.h"

namespace
{
// {82AD5C1E-74E4-450C-A309-1A6F1892F214}
constexpr GUID kLibId = {0x82AD5C1E, 0x74E4, 0x450C, {0xA3, 0x09, 0x1A, 0x6F, 0x18, 0x92, 0xF2, 0x14}};

// The library keeps its strings as bytes of code page 936; the loader decodes them with the
// system's code page. Re-encoding with that code page gives the stored bytes back.
std::wstring StoredAsCodePage936(BSTR text)
{
    const int length = static_cast<int>(::SysStringLen(text));
    const int byteCount = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(byteCount, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, bytes.data(), byteCount, nullptr, nullptr);
    const int wideCount = ::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, nullptr, 0);
    std::wstring wide(wideCount, L'\0');
    ::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, wide.data(), wideCount);
    return wide;
}

class SampleTypeLib : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};

TEST_P(SampleTypeLib, DescribesTheEmptyLibraryOfTheProgram)
{
    const std::wstring path = harness::WindowsPath(GetParam());
    CComPtr<ITypeLib> typeLib;
    ASSERT_EQ(::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &typeLib), S_OK);

    TLIBATTR* attr = nullptr;
    ASSERT_EQ(typeLib->GetLibAttr(&attr), S_OK);
    EXPECT_TRUE(::IsEqualGUID(attr->guid, kLibId)); // widl has been seen to write a wrong LIBID
    EXPECT_EQ(attr->lcid, 0u);
    // The platform of the program under test, which need not be this test's own.
    EXPECT_EQ(attr->syskind, harness::ProgramBits(harness::WindowsPath(SAMPLE_EXE)) == 64 ? SYS_WIN64 : SYS_WIN32);
    EXPECT_EQ(attr->wMajorVerNum, 1);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    typeLib->ReleaseTLibAttr(attr);

    EXPECT_EQ(typeLib->GetTypeInfoCount(), 0u);

    CComBSTR name, help, helpFile;
    ASSERT_EQ(typeLib->GetDocumentation(-1, &name, &help, nullptr, &helpFile), S_OK);
    EXPECT_EQ(name.View(), L"sample_VemraQuorlLib");
    EXPECT_EQ(StoredAsCodePage936(help), L"sample_VemraQuorl 1.0 类型库");
    EXPECT_TRUE(helpFile.IsNull());
}

INSTANTIATE_TEST_SUITE_P(BuiltAndEmbedded, SampleTypeLib, testing::Values(SAMPLE_TYPELIB, SAMPLE_EXE),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? "TlbFile" : "ProgramFile";
                         });
} // namespace

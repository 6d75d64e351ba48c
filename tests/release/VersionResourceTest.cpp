// The version resource of every shipped binary, read back as Windows Explorer reads it: the
// project's version, our names, and the translation that fits each program.
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

// One row for each binary. The language and code page are used twice: String builds the string
// table's key from them, and HasOnlyItsOwnTranslation compares them with the stored pair, so a
// wrong value in a row fails both tests.
struct Shipped
{
    const wchar_t* path;
    const wchar_t* originalName;
    const wchar_t* description;
    WORD language;
    WORD codePage;
    DWORD fileType;
};

const Shipped kShipped[] = {
    {L"" QUORL_SAMPLE_EXE, L"sample_VemraQuorl.exe", L"" SAMPLE_DESCRIPTION, 0x0804, 1200, VFT_APP},
    {L"" QUORL_TEST_EXE, L"TestVemraQuorl.exe", L"" TEST_DESCRIPTION, 0x0804, 936, VFT_APP},
    {L"" QUORL_SIMREADER_DLL, L"simreader.dll", L"" SIMREADER_DESCRIPTION, 0x0409, 1200, VFT_DLL},
    {L"" QUORL_RECORDER_DLL, L"quorlrec.dll", L"" RECORDER_DESCRIPTION, 0x0409, 1200, VFT_DLL},
    {L"" QUORL_CHECK_EXE, L"quorlcheck.exe", L"" CHECK_DESCRIPTION, 0x0409, 1200, VFT_APP},
    {L"" QUORL_SCENARIOCHECK_EXE, L"scenariocheck.exe", L"" SCENARIOCHECK_DESCRIPTION, 0x0409, 1200, VFT_APP},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Shipped; without it a failure would print the row's raw bytes.
void PrintTo(const Shipped& file, std::ostream* out)
{
    *out << harness::WideToUtf8(file.originalName);
}

class VersionResource : public testing::TestWithParam<Shipped>
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can rely on m_block
    // being filled.
    void SetUp() override
    {
        const DWORD size = ::GetFileVersionInfoSizeW(GetParam().path, nullptr);
        ASSERT_NE(size, 0u) << "no version resource in " << harness::WideToUtf8(GetParam().path);
        m_block.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoW(GetParam().path, 0, size, m_block.data()));
    }

    // A value of the string table for the file's own translation; empty when there is none.
    std::wstring String(const std::wstring& name)
    {
        // Eight hex digits and the terminator fit: 0x0804 with 936 gives 080403A8, and with 1200
        // it gives 080404B0.
        wchar_t block[16] = {};
        ::swprintf(block, std::size(block), L"%04X%04X", GetParam().language, GetParam().codePage);
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\" + std::wstring(block) + L"\\" + name;
        // A missing string and an empty one both come back as empty text. The value points into
        // m_block, and the return copies it out.
        if (!::VerQueryValueW(m_block.data(), path.c_str(), &value, &length) || length == 0)
            return {};
        return static_cast<const wchar_t*>(value);
    }

    std::vector<BYTE> m_block;
};

TEST_P(VersionResource, IsA32BitFile)
{
    EXPECT_EQ(harness::ProgramBits(GetParam().path), 32);
}

TEST_P(VersionResource, FixedPartCarriesTheProjectVersion)
{
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(m_block.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first: a version 1.2.3 gives 0x00010002 here and 0x00030000
    // below, so the fourth number must be zero.
    const DWORD ms = MAKELONG(QUORL_VERSION_MINOR, QUORL_VERSION_MAJOR);
    const DWORD ls = MAKELONG(0, QUORL_VERSION_PATCH);
    EXPECT_EQ(fixed.dwFileVersionMS, ms);
    EXPECT_EQ(fixed.dwFileVersionLS, ls);
    EXPECT_EQ(fixed.dwProductVersionMS, ms);
    EXPECT_EQ(fixed.dwProductVersionLS, ls);
    EXPECT_EQ(fixed.dwFileType, GetParam().fileType);
    // Only the flags that the mask declares valid count.
    EXPECT_EQ(fixed.dwFileFlags & fixed.dwFileFlagsMask, 0u);
}

TEST_P(VersionResource, HasOnlyItsOwnTranslation)
{
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // One translation is two WORDs; a second one would make this 8. The ASSERT also keeps the
    // reads below within the value.
    ASSERT_EQ(length, 4u);
    const auto* pair = static_cast<const WORD*>(value);
    EXPECT_EQ(pair[0], GetParam().language);
    EXPECT_EQ(pair[1], GetParam().codePage);
}

TEST_P(VersionResource, StringsNameTheProductAndTheFile)
{
    EXPECT_EQ(String(L"FileVersion"), L"" QUORL_VERSION);
    EXPECT_EQ(String(L"ProductVersion"), L"" QUORL_VERSION);
    EXPECT_EQ(String(L"CompanyName"), L"" QUORL_COMPANY);
    EXPECT_EQ(String(L"ProductName"), L"" QUORL_PRODUCT);
    EXPECT_EQ(String(L"OriginalFilename"), GetParam().originalName);
    // The sample's is Chinese: the resource compiler read the UTF-8 template right.
    EXPECT_EQ(String(L"FileDescription"), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Shipped, VersionResource, testing::ValuesIn(kShipped),
                         [](const testing::TestParamInfo<Shipped>& info) {
                             // GoogleTest allows no dot in a parameter's name, so simreader.dll
                             // becomes simreader_dll.
                             std::string name = harness::WideToUtf8(info.param.originalName);
                             for (char& c : name)
                                 if (c == '.')
                                     c = '_';
                             return name;
                         });

} // namespace

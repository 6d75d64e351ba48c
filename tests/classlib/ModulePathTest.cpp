// Where the module looks for a type library beside the program: the program path with
// the extension of its file name replaced.
#include <gtest/gtest.h>

#include <string>

#include "classlib/ModulePath.h"

namespace
{
TEST(ReplaceExtension, ReplacesOnlyTheFileNamesExtension)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\dir\\prog.exe", L"C:\\dir\\prog.tlb"},
        {L"C:\\dir\\prog.name.exe", L"C:\\dir\\prog.name.tlb"},
        {L"C:\\dir.d\\prog", L"C:\\dir.d\\prog.tlb"},       // a dot in a folder is no extension
        {L"Z:/work/dir.d/prog", L"Z:/work/dir.d/prog.tlb"},
        {L"C:\\dir\\.hidden", L"C:\\dir\\.hidden.tlb"},     // nor is a leading dot
        {L"prog.exe", L"prog.tlb"},
        {L"C:prog.exe", L"C:prog.tlb"},
        {L"", L".tlb"},
    };
    for (const auto& c : cases)
    {
        const std::wstring_view path = c.path;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        EXPECT_EQ(ReplaceExtension(c.path, L".tlb"), c.expected);
    }
}

TEST(ProgramPath, IsThisProgramsFullPath)
{
    const std::wstring path = ProgramPath();
    const std::wstring_view name = L"\\classlib_command_line_tests.exe";
    ASSERT_GT(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size()), name);
    EXPECT_EQ(path[1], L':') << "a full path with its drive";
}
} // namespace

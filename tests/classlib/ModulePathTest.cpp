// Where the module looks for a type library beside the program: the program path with
// the extension of its file name replaced.
#include <gtest/gtest.h>

#include <windows.h>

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
        {L"C:\\dir.d\\prog", L"C:\\dir.d\\prog.tlb"}, // a dot in a folder is no extension
        {L"Z:/work/dir.d/prog", L"Z:/work/dir.d/prog.tlb"},
        {L"C:\\dir\\.hidden", L"C:\\dir\\.hidden.tlb"}, // nor is a leading dot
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
// Full paths of any length: a relative path is taken from the current folder, one longer
// than MAX_PATH comes back whole.
TEST(FullPathName, MakesFullPathsOfAnyLength)
{
    wchar_t current[4096];
    const DWORD length = ::GetCurrentDirectoryW(4096, current);
    ASSERT_GT(length, 0u);
    std::wstring folder(current, length);
    if (folder.back() != L'\\')
        folder += L'\\';
    EXPECT_EQ(FullPathName(L"images\\x.bmp"), folder + L"images\\x.bmp");
    EXPECT_EQ(FullPathName(L"C:\\a\\..\\b"), L"C:\\b");
    const std::wstring deep = L"C:\\" + std::wstring(300, L'q') + L"\\" + std::wstring(300, L'r');
    EXPECT_EQ(FullPathName(deep), deep);
    EXPECT_EQ(FullPathName(L""), L"");
}
} // namespace

// Making sure, before a check, that its reports and images can be written: folders made
// whole, a folder that cannot be made or written refused with the reason, nothing left
// behind, an earlier report kept until the new one replaces it.
#include "quorlcheck/report/ReportFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quorlcheck
{
namespace
{

namespace fs = std::filesystem;

std::string PathText(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

class ReportFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        std::ofstream(m_file) << "a file";
    }
    void TearDown() override { fs::remove_all(m_root); }

    const fs::path m_root = fs::path(::testing::TempDir()) / "quorlcheck-report-folders";
    const fs::path m_file = m_root / "file";
};

TEST_F(ReportFolders, ANestedNewFolderIsMadeWholeAndLeftEmpty)
{
    const fs::path folder = m_root / "a" / "b" / "c";
    EXPECT_EQ(PrepareFolder(folder), "");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder)) << "the trial file is removed";
    EXPECT_EQ(PrepareFolder(folder), "") << "an existing folder is fine too";
}

TEST_F(ReportFolders, AFileFolderIsMadeAndTheFileLeftAsItWas)
{
    const fs::path junit = m_root / "x" / "y" / "junit.xml";
    EXPECT_EQ(PrepareFileFolder(junit), "");
    EXPECT_TRUE(fs::is_directory(junit.parent_path()));
    EXPECT_FALSE(fs::exists(junit)) << "no empty report before the check";
    EXPECT_EQ(PrepareFileFolder(m_file), "");
    EXPECT_EQ(Contents(m_file), "a file") << "an earlier report stays until it is replaced";
    EXPECT_TRUE(WriteReportFile(junit, "<testsuites/>"));
    EXPECT_EQ(Contents(junit), "<testsuites/>");
}

TEST_F(ReportFolders, WhatCannotBeWrittenIsRefusedWithTheReason)
{
    struct Case
    {
        const char* what;
        std::string (*prepare)(const fs::path&) noexcept;
        fs::path path;
        std::string reason;
    };
    const Case cases[] = {
        {"a folder below a file", PrepareFolder, m_file / "images",
         "cannot create the folder " + PathText(m_file / "images") + ": Not a directory"},
        {"a file that stands where the folder would", PrepareFolder, m_file,
         "cannot create the folder " + PathText(m_file) + ": Not a directory"},
        {"a file's folder below a file", PrepareFileFolder, m_file / "r" / "junit.xml",
         "cannot create the folder " + PathText(m_file / "r") + ": Not a directory"},
        {"a file that is a folder", PrepareFileFolder, m_root, PathText(m_root) + " is a folder, not a file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.prepare(c.path), c.reason) << c.what;
}

} // namespace
} // namespace quorlcheck

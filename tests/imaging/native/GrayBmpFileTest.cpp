#include "imaging/GrayBmpFile.h"

#include "imaging/GrayBmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A file name in the working directory of this test, removed at the end.
struct TempPath
{
    std::string path;
    explicit TempPath(const char* name) : path(std::string("graybmpfile-") + name + ".bmp")
    {
        std::remove(path.c_str());
    }
    ~TempPath() { std::remove(path.c_str()); }
};
} // namespace

TEST(WriteGrayBmpFileTest, WritesTheFileImageAndReplacesAnOldFile)
{
    TempPath file("written");
    {
        // The inner block closes the stream, so the old content is on disk before the writer opens
        // the same path.
        std::ofstream old(file.path, std::ios::binary);
        // Far longer than the new file of 1078 + 16 x 5 = 1158 bytes, so a tail that was not cut
        // off would show.
        old << std::string(200000, 'x');
    }
    std::vector<std::uint8_t> pixels(13 * 5);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_EQ(WriteGrayBmpFile(file.path.c_str(), pixels.data(), pixels.size(), 13, 5), 0);
    EXPECT_EQ(ReadFile(file.path), MakeGrayBmpFile(pixels.data(), pixels.size(), 13, 5));
}

TEST(WriteGrayBmpFileTest, ReturnsOneWhenTheFileCannotBeCreated)
{
    const std::vector<std::uint8_t> pixels(16, 1);
    EXPECT_EQ(WriteGrayBmpFile("no-such-directory/x.bmp", pixels.data(), pixels.size(), 4, 4), 1);
    EXPECT_EQ(WriteGrayBmpFile(nullptr, pixels.data(), pixels.size(), 4, 4), 1);
}

TEST(WriteGrayBmpFileTest, AnImageThatCannotBeBuiltLeavesAnExistingFileAlone)
{
    TempPath file("kept");
    {
        std::ofstream old(file.path, std::ios::binary);
        old << "old";
    }
    const std::vector<std::uint8_t> pixels(16, 1);
    // 5 x 4 needs 20 pixels and only 16 are given, so the build fails.
    EXPECT_EQ(WriteGrayBmpFile(file.path.c_str(), pixels.data(), pixels.size(), 5, 4), 1);
    const std::vector<std::uint8_t> kept = ReadFile(file.path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

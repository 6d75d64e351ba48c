// Every test here assumes the ANSI code page of Chinese Windows, 936, and this program's
// narrow literals in it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string_view>

static_assert(std::string_view("中文") == "\xD6\xD0\xCE\xC4", "narrow literals must be compiled to code page 936");

namespace
{
class CodePage936 : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(::GetACP(), 936u) << "run the Wine session under LC_ALL=zh_CN.UTF-8 for code page 936";
    }
};

// gtest owns the environment from here on.
const ::testing::Environment* const kCodePage = ::testing::AddGlobalTestEnvironment(new CodePage936);
} // namespace

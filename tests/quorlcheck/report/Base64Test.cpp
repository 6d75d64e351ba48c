#include "quorlcheck/report/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorlcheck
{
namespace
{

// RFC 4648's test vectors (every padding length) and bytes that use the last two digits.
TEST(Base64, Rfc4648Vectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xFE", "+//+"},
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(Base64(std::vector<std::uint8_t>(plain.begin(), plain.end())), encoded) << plain;
}

} // namespace
} // namespace quorlcheck

#include "imaging/BmpLayout.h"

#include "imaging/GrayBmp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Writes the lowest byte first, as BMP headers store numbers: 257 in four bytes becomes 1, 1, 0,
// 0.
void PutField(std::vector<std::uint8_t>& image, std::size_t offset, std::size_t size, std::uint32_t value)
{
    for (std::size_t i = 0; i < size; ++i)
        image[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
} // namespace

TEST(BmpLayoutTest, BuiltImagesAreCompleteAndDamagedOnesAreNot)
{
    const std::vector<std::uint8_t> pixels(21 * 9, 4);
    const std::vector<std::uint8_t> good = MakeGrayBmpFile(pixels.data(), pixels.size(), 21, 9);
    ASSERT_TRUE(BmpImageIsComplete(good.data(), good.size()));

    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"no BM", [](auto& b) { b[1] = 'X'; }},
        {"taller than its rows", [](auto& b) { PutField(b, 22, 4, 10); }},
        {"top-down, taller than its rows", [](auto& b) { PutField(b, 22, 4, std::uint32_t(-10)); }},
        {"height of INT32_MIN", [](auto& b) { PutField(b, 22, 4, 0x80000000u); }},
        {"zero height", [](auto& b) { PutField(b, 22, 4, 0); }},
        {"wider than its rows", [](auto& b) { PutField(b, 18, 4, 25); }},
        {"huge width", [](auto& b) { PutField(b, 18, 4, 0x7FFFFFFF); }},
        {"pixels offset inside the palette", [](auto& b) { PutField(b, 10, 4, 1000); }},
        {"pixels offset past the end", [](auto& b) { PutField(b, 10, 4, 0xFFFFFFF0u); }},
        {"more colours than 8 bits have", [](auto& b) { PutField(b, 46, 4, 257); }},
        {"compressed", [](auto& b) { PutField(b, 30, 4, 1); }},
        {"odd bit count", [](auto& b) { PutField(b, 28, 2, 7); }},
        {"short info header", [](auto& b) { PutField(b, 14, 4, 12); }},
        {"info header past the end", [](auto& b) { PutField(b, 14, 4, 0xFFFFFFFFu); }},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bad = good;
        c.damage(bad);
        EXPECT_FALSE(BmpImageIsComplete(bad.data(), bad.size())) << c.what;
    }
    EXPECT_FALSE(BmpImageIsComplete(good.data(), 53));
    EXPECT_FALSE(BmpImageIsComplete(nullptr, good.size()));
}

#include "quorlcheck/report/Base64.h"

#include <string_view>

namespace quorlcheck
{

std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static_assert(kDigits.size() == 64);
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        // Up to three bytes as one 24-bit group; the missing ones count as zero and their
        // digits become padding.
        const std::size_t present = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < present ? bytes[i + k] : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out.push_back(k <= present ? kDigits[group >> (18 - 6 * k) & 0x3F] : '=');
    }
    return out;
}

} // namespace quorlcheck

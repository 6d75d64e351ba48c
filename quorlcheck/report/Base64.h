#pragma once
// Base64 (RFC 4648, with padding, no line breaks), for images embedded as data: URLs.
#include <cstdint>
#include <string>
#include <vector>

namespace quorlcheck
{

std::string Base64(const std::vector<std::uint8_t>& bytes);

} // namespace quorlcheck

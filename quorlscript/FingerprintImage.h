#pragma once
// Synthetic fingerprint-like 8-bit images: dark ridges that follow a smooth pattern around a
// core (loop, whorl or arch), on a bright background, different for every seed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorlscript
{

// Row-major pixels of a width x height image, top row first. At most maxPixels are made:
// a larger image is cut short (the caller then holds fewer pixels than the sizes say).
// Zero or negative sizes give no pixels.
std::vector<uint8_t> GenerateFingerprint(int32_t width, int32_t height, uint32_t seed, size_t maxPixels);

} // namespace quorlscript

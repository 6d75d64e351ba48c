#pragma once
#include <cstddef>
#include <cstdint>

// Writes the file variant of the grayscale image of a top-row-first pixel block (see
// MakeGrayBmpFile), replacing any file of that name. 0: written. 1: nothing written,
// because the image cannot be built, the file cannot be created, or writing it failed.
int WriteGrayBmpFile(const char* path, const std::uint8_t* pixels, std::size_t pixelBytes, int width,
                     int height) noexcept;

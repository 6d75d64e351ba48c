#pragma once
// The pixel areas of the two programs' BMP image buffers (g_bmpImage): each program
// defines its buffer with its own (DEFINE_BMP_IMAGE_BUFFER), and the conformance check
// judges every swipe image against both.
#include <cstddef>

inline constexpr std::size_t kSamplePixelArea = 1000000;     // sample_VemraQuorl
inline constexpr std::size_t kTestProgramPixelArea = 300000; // TestVemraQuorl

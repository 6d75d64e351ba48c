#pragma once
// The image files and texts of the sample's tests (the harness builds them).
#include "tests/harness/ExpectedBmp.h"

namespace e2e {
using harness::ExpectedGrayBmp;
using harness::FillText;
using harness::PatternText;
} // namespace e2e

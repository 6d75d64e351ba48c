#pragma once
// The image text that an OnSwipeImage event carries: two capital hex digits a pixel.
#include "quorlscript/Scenario.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quorlscript
{

// Generated and filled images never exceed this many pixels, whatever the sizes claim.
constexpr size_t kMaxGeneratedPixels = 4u << 20;

// No value: a null image string.
std::optional<std::u16string> SwipeImageText(const Swipe& swipe, size_t maxPixels = kMaxGeneratedPixels);

} // namespace quorlscript

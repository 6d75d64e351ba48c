#pragma once
// Swipes whose image cannot be shown by either reader program, whatever its image buffer:
// the length or the sizes do not match the image text. A row's name and the swipe's keys.
#include <string>
#include <vector>

namespace harness
{

struct UnshowableSwipe
{
    const char* name;
    std::string keys;
};

// The swipes, for an 8 × 8 image text `small`.
std::vector<UnshowableSwipe> UnshowableSwipes(const std::string& small);

} // namespace harness

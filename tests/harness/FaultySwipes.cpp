#include "tests/harness/FaultySwipes.h"

namespace harness
{

std::vector<UnshowableSwipe> UnshowableSwipes(const std::string& small)
{
    const std::string image = " image=hex:" + small;
    // 8 × 8 pixels at two digits make 128, the matching length. In BothNegative the product is
    // still 64, so a test of the product alone would pass it.
    return {{"OddLength", "width=8 height=8 length=127" + image},
            {"ZeroLength", "width=8 height=8 length=0" + image},
            {"NullImage", "width=8 height=8 length=128 image=null"},
            {"SizeBeyondText", "width=256 height=360 length=128" + image},
            {"ZeroWidth", "width=0 height=8 length=128" + image},
            {"NegativeHeight", "width=8 height=-8 length=128" + image},
            {"BothNegative", "width=-8 height=-8 length=128" + image},
            {"Enormous", "width=32767 height=32767 length=128" + image}};
}

} // namespace harness

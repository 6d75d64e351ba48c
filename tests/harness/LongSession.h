#pragma once
// A long session of swipes for a reader program: an enrolment of a few swipes, then a
// capture of many, each fired as soon as the program has handled the one before.
#include <cstddef>
#include <string>

namespace harness {

// Scenario lines: `enrolment` enrolment swipes and `capture` capture swipes of
// width × height images of one gray each, no delays.
std::string LongSessionSwipes(int enrolment, int capture, int width = 256, int height = 360);

// Growth from the first figure to the second, in bytes (negative when it shrank).
inline long long Growth(std::size_t before, std::size_t after)
{
    return static_cast<long long>(after) - static_cast<long long>(before);
}

} // namespace harness

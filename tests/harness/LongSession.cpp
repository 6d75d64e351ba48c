#include "tests/harness/LongSession.h"

#include <cstdio>

namespace harness {

std::string LongSessionSwipes(int enrolment, int capture, int width, int height)
{
    std::string lines = "ready_delay 0\n";
    const std::string sizes = " width=" + std::to_string(width) + " height=" + std::to_string(height) + " delay=0";
    // Filled images cost the reader far less to make than generated ones; each swipe's gray
    // differs from the one before.
    const auto swipe = [&](const char* kind, int i) {
        char gray[3];
        std::snprintf(gray, sizeof gray, "%02X", i % 256);
        lines += std::string("swipe ") + kind + sizes + " image=fill:" + gray + "\n";
    };
    for (int i = 0; i < enrolment; ++i)
        swipe("template", i);
    for (int i = 0; i < capture; ++i)
        swipe("feature", enrolment + i);
    return lines;
}

} // namespace harness

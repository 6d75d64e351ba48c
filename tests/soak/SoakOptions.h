#pragma once
// The soak's command line.
#include "tests/soak/SoakProgram.h"

#include <optional>
#include <string>

namespace soak
{

struct SoakOptions
{
    const SoakProgram* program = nullptr;
    double minutes = 0;
    std::string csvPath;   // Unix or Windows path
    int everySeconds = 30; // between two samples
    int emptyLogEvery = 0; // swipes between two emptyings of the log edit; 0: never
    int captureSwipes = 1; // swipes of each capture (an enrolment takes 3)
    int imageWidth = 256;  // each swipe's image
    int imageHeight = 360;
};

inline constexpr const char* kUsage =
    "usage: soak --program sample|test --minutes N --csv <file> [--every <seconds>]\n"
    "            [--empty-log-every <swipes>] [--capture-swipes <n>] [--image <width>x<height>]\n";

// The options, or nothing with `error` set.
std::optional<SoakOptions> ParseSoakOptions(int argc, char** argv, std::string& error);

} // namespace soak

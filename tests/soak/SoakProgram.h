#pragma once
// The two reader programs as a soak drives them: their files, scenarios and buttons.
#include <string_view>

namespace soak
{

struct SoakProgram
{
    std::string_view key;  // as --program names it
    std::string_view name; // as the reports name it
    const char* exe;       // the built program (a Unix path under Wine)
    std::string_view baseScenario;
    int autoOpen;
    int saveImages;
    int log;
    int enrol;
    int capture;
    int compare;
    bool fingerData; // a Finger Data dialog opens after each ready event
};

// The program --program names ("sample" or "test"); null for any other name.
const SoakProgram* FindSoakProgram(std::string_view key);

} // namespace soak

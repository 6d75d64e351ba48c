#pragma once
// The scenario that QUORL_SIM_SCENARIO names, or the default one.
#include "quorlscript/Journal.h"
#include "quorlscript/Scenario.h"

#include <string>

namespace simreader
{

// The simulated reader speaks the session-script format.
using namespace quorlscript;

struct LoadedScenario
{
    Scenario scenario;
    // Why the file cannot be used ("<file>: line <n>: <message>"); empty: it can. A file
    // that cannot be read or has a line with an error is refused, unless it says `lenient`.
    std::string refusal;
};

// Every line that cannot be applied is journaled as "ScenarioError <line> <message>" (a file
// that cannot be read as line 0), a refused file then as "ScenarioRefused".
LoadedScenario LoadScenario(const Journal& journal);

} // namespace simreader

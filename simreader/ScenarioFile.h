#pragma once
// The scenario that QUORL_SIM_SCENARIO names, or the default one.
#include "quorlscript/Journal.h"
#include "quorlscript/Scenario.h"

namespace simreader {

// The simulated reader speaks the session-script format.
using namespace quorlscript;

// Every line that cannot be applied is journaled as "ScenarioError <line> <message>";
// a file that cannot be read is reported as line 0 and the default is used.
Scenario LoadScenario(const Journal& journal);

} // namespace simreader

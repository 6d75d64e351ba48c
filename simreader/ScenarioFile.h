#pragma once
// The scenario that QUORL_SIM_SCENARIO names, or the default one.
#include "simreader/Journal.h"
#include "simreader/Scenario.h"

namespace simreader {

// Every line that cannot be applied is journaled as "ScenarioError <line> <message>";
// a file that cannot be read is reported as line 0 and the default is used.
Scenario LoadScenario(const Journal& journal);

} // namespace simreader

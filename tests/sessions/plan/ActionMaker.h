#pragma once
// The operator's side of a plan: a reader opened early in most plans, then enrolments,
// captures and comparisons among every other button, the check box, the edit, the list,
// the dialogs and pauses, and at the end the window closed.
#include <vector>

#include "tests/sessions/plan/Plan.h"
#include "tests/sessions/plan/Random.h"

namespace sessions
{

std::vector<Action> MakeActions(Program program, Random& random, const PlanLimits& limits);

} // namespace sessions

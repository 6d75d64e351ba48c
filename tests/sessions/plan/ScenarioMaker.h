#pragma once
// The simulated reader's scenario of a plan: random directives with random faults, and in a
// minority of plans a script of events alone that arrive whatever the program does.
#include <cstdint>
#include <string>

#include "tests/sessions/plan/Plan.h"
#include "tests/sessions/plan/Random.h"

namespace sessions
{

// Images of more pixels than this are slow to make and convert under qemu: at most one a plan.
inline constexpr std::int64_t kHugeImagePixels = 1 << 20;

std::string MakeScenario(Program program, std::uint64_t seed, Random& random, const PlanLimits& limits);

} // namespace sessions

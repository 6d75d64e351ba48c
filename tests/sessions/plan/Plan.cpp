#include "tests/sessions/plan/Plan.h"
#include "tests/sessions/plan/ActionMaker.h"
#include "tests/sessions/plan/Random.h"
#include "tests/sessions/plan/ScenarioMaker.h"

namespace sessions
{

namespace
{

// The scenario and the actions draw from generators of their own, so that a change to how
// one is made leaves the other's plans as they were.
enum class Stream : std::uint64_t
{
    Scenario = 1,
    Actions = 2
};

Random StreamOf(Program program, std::uint64_t seed, Stream stream)
{
    const std::uint64_t salt = static_cast<std::uint64_t>(program) * 2 + static_cast<std::uint64_t>(stream);
    return Random(seed ^ (salt * 0xD1B54A32D192ED03u));
}

} // namespace

Plan MakePlan(Program program, std::uint64_t seed, const PlanLimits& limits)
{
    Random scenarioRandom = StreamOf(program, seed, Stream::Scenario);
    Random actionRandom = StreamOf(program, seed, Stream::Actions);
    return {.program = program,
            .seed = seed,
            .scenario = MakeScenario(program, seed, scenarioRandom, limits),
            .actions = MakeActions(program, actionRandom, limits)};
}

std::string_view ProgramName(Program program)
{
    return program == Program::Sample ? "sample" : "test";
}

} // namespace sessions

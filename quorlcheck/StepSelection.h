#pragma once
// --steps: which steps a check runs and reports. Each pattern names step ids, `*` standing for
// any run of characters ("opening.*", "*.release"); a step that judges what earlier steps
// bring (a comparison the template and the feature, the images the swipes) has those run
// before it, unreported, as the worker sets up a reader before a step that needs one.
// Portable: tested natively over the whole step table.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quorlcheck/Steps.h"

namespace quorlcheck
{

enum class StepRole
{
    Reported, // asked for
    Silent,   // run for what a step asked for judges, its verdict left out
    Left,     // not run
};

struct StepSelection
{
    std::vector<StepRole> roles; // one a step of the table
    std::string error;           // a pattern that names no step; empty when all do

    bool Runs(std::size_t step) const { return roles.at(step) != StepRole::Left; }
    bool Reports(std::size_t step) const { return roles.at(step) == StepRole::Reported; }
    std::size_t ReportedCount() const;
};

// `patterns`: comma-separated, as --steps takes them; empty: every step, reported.
StepSelection SelectSteps(std::span<const StepDef> steps, std::string_view patterns);

// True when `id` matches `pattern` (`*`: any run of characters, also none).
bool StepIdMatches(std::string_view pattern, std::string_view id) noexcept;

} // namespace quorlcheck

#pragma once
// What the front does when a worker is lost (it crashed, hung, ended early, or the operator
// pressed Ctrl+C): the verdict of the step it was in or was setting up for, what the next
// worker is told was lost, and the step it resumes with. And why a step that the worker
// skipped misses what it uses: the lost step that would have made it. Portable: tested
// natively over the whole step table.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "quorlcheck/Findings.h"
#include "quorlcheck/Steps.h"
#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck
{

// How a worker's run ended, as the front saw it.
struct WorkerLoss
{
    bool hung = false;           // the front ended it: no line within the time it allowed
    bool interrupted = false;    // the operator pressed Ctrl+C
    double limitSeconds = 0;     // that time
    std::string pendingCall;     // the call it had not come back from, empty when none
    std::string waitingFor;      // what it last said it waited for, empty when none
    std::uint32_t crashCode = 0; // the exception it reported before it died, 0 for none
    std::uint32_t exitCode = 0;
};

// Why the worker was lost, in words for the step it was in (or the setup it was doing).
std::string LossReason(const WorkerLoss& loss);

// A step that did not run, and why.
StepResult SkippedStep(const StepDef& step, const std::string& why);

// What the front records after a loss.
struct Resumption
{
    std::vector<StepResult> steps;  // the lost step's verdict (and, when interrupted, every later step's)
    std::optional<wire::Loss> loss; // what the next worker is told was lost
    std::size_t next = 0;           // the step the next worker starts with; the table's size: none
};

// `open`: the step the worker was in, with what it had reported, if any; otherwise
// `settingUp`, the index of the step it was setting up for (the table's size: after the last).
Resumption AfterLoss(std::span<const StepDef> steps, const WorkerLoss& loss, std::optional<StepResult> open,
                     std::size_t settingUp);

// The step a finding comes from.
std::string_view MakerOf(wire::Finding finding) noexcept;
// The steps whose findings the step `id` uses (and skips without).
std::vector<std::string_view> MakersUsedBy(std::string_view id);
// For a step that was skipped: the lost steps that would have made what it uses and misses
// (`misses` tells which findings the worker lacks), "<step> was lost: <reason>" each; empty
// when no such step was lost.
std::string LostMakers(std::string_view step, const std::function<bool(wire::Finding)>& misses,
                       const wire::Findings& findings);

} // namespace quorlcheck

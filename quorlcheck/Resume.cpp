// The front's policy after a lost worker.
#include "quorlcheck/Resume.h"

#include <utility>

#include "classlib/Printf.h"

namespace quorlcheck
{
namespace
{

using classlib::Printf;
using wire::Finding;

constexpr std::string_view kInterrupted = "the check was interrupted (Ctrl+C)";

// The step each finding comes from.
constexpr std::pair<Finding, std::string_view> kMakers[] = {
    {Finding::Template, "enrolment.template"},         {Finding::Feature, "capture.feature"},
    {Finding::DeviceCode, "opening.details"},          {Finding::Codes, "enumeration.count"},
    {Finding::Connected, "identity.connection_point"},
};

// What a step uses of what earlier steps found (and skips without).
struct Uses
{
    std::string_view step;
    std::span<const Finding> findings;
};

constexpr Finding kCodes[] = {Finding::Codes};
constexpr Finding kTemplateAndFeature[] = {Finding::Template, Finding::Feature};
constexpr Finding kTemplate[] = {Finding::Template};

constexpr Uses kUses[] = {
    {"enumeration.names", kCodes},
    {"comparison.match", kTemplateAndFeature},
    {"comparison.mismatch", kTemplate},
};

} // namespace

std::string LossReason(const WorkerLoss& loss)
{
    if (loss.interrupted)
        return std::string(kInterrupted);
    const std::string& call = loss.pendingCall;
    if (loss.hung)
    {
        const int seconds = static_cast<int>(loss.limitSeconds + 0.5);
        if (!call.empty())
            return Printf("no answer from %s within %d s", call.c_str(), seconds);
        if (!loss.waitingFor.empty())
            return Printf("no answer from the component within %d s (waiting for %s)", seconds,
                          loss.waitingFor.c_str());
        return Printf("no answer from the component within %d s", seconds);
    }
    const std::uint32_t code = loss.crashCode ? loss.crashCode : loss.exitCode;
    if (!call.empty())
        return Printf("the component crashed in %s (exception %s)", call.c_str(), classlib::Hex32(code).c_str());
    if (loss.crashCode)
        return Printf("the component crashed (exception %s)%s%s", classlib::Hex32(code).c_str(),
                      loss.waitingFor.empty() ? "" : " while the checker waited for ", loss.waitingFor.c_str());
    return Printf("the worker ended early with exit code %s", classlib::Hex32(code).c_str());
}

StepResult SkippedStep(const StepDef& step, const std::string& why)
{
    StepResult result;
    result.id = step.id;
    result.group = step.group;
    result.title = step.title;
    result.verdict = Verdict::Skipped;
    result.message = why;
    return result;
}

Resumption AfterLoss(std::span<const StepDef> steps, const WorkerLoss& loss, std::optional<StepResult> open,
                     std::size_t settingUp)
{
    Resumption after;
    after.next = steps.size();
    const std::string reason = LossReason(loss);
    if (loss.interrupted)
    {
        // The report holds what ran; the rest says it did not.
        std::size_t from = settingUp;
        if (open)
        {
            open->verdict = Verdict::Skipped;
            open->message = "interrupted (Ctrl+C) during this step";
            from = IndexOfStep(steps, open->id) + 1;
            after.steps.push_back(std::move(*open));
        }
        for (std::size_t i = from; i < steps.size(); ++i)
            after.steps.push_back(SkippedStep(steps[i], "not run: " + reason));
        return after;
    }
    if (open)
    {
        // Lost in a step: the step fails; the check resumes after it.
        const std::size_t index = IndexOfStep(steps, open->id);
        open->verdict = Verdict::Failure;
        open->message = reason;
        open->seconds = 0;
        after.loss = wire::Loss{open->id, 0, false, reason};
        after.steps.push_back(std::move(*open));
        after.next = index + 1;
        return after;
    }
    if (settingUp >= steps.size())
        return after; // after the last step: nothing was lost
    // Lost while setting up what a step needs: the step is skipped, and so is every later one
    // that needs as much (the next worker is told); the check resumes after it.
    const StepDef& step = steps[settingUp];
    const std::string why = reason + " while setting up for " + std::string(step.id);
    after.steps.push_back(SkippedStep(step, why));
    after.loss = wire::Loss{std::string(step.id), step.needs, true, why};
    after.next = settingUp + 1;
    return after;
}

std::string_view MakerOf(Finding finding) noexcept
{
    for (const auto& [value, step] : kMakers)
        if (value == finding)
            return step;
    return {};
}

std::vector<std::string_view> MakersUsedBy(std::string_view id)
{
    std::vector<std::string_view> makers;
    for (const Uses& uses : kUses)
        if (uses.step == id)
            for (const Finding finding : uses.findings)
                makers.push_back(MakerOf(finding));
    return makers;
}

std::string LostMakers(std::string_view step, const std::function<bool(Finding)>& misses,
                       const wire::Findings& findings)
{
    std::string text;
    for (const Uses& uses : kUses)
    {
        if (uses.step != step)
            continue;
        for (const Finding finding : uses.findings)
        {
            const wire::Loss* lost = misses(finding) ? findings.StepLost(MakerOf(finding)) : nullptr;
            if (!lost || text.find(lost->step) != std::string::npos)
                continue;
            text += (text.empty() ? "" : "; ") + lost->step + " was lost: " + lost->reason;
        }
    }
    return text;
}

} // namespace quorlcheck

#include "quorlcheck/report/Verdicts.h"

#include "quorlcheck/report/Numbers.h"

namespace quorlcheck
{

namespace
{

// In the enumeration's order.
constexpr std::array<VerdictWords, kVerdictCount> kWords{{
    {"PASS", "passed", "passed", "pass"},
    {"DEVIATION", "deviation", "deviations", "deviation"},
    {"FAIL", "failed", "failed", "fail"},
    {"SKIPPED", "skipped", "skipped", "skipped"},
}};
// Ties the table's size to the last enumerator; the order of the rows has to be kept by hand.
static_assert(static_cast<std::size_t>(Verdict::Skipped) + 1 == kVerdictCount);

// Keeps the table and the counters from being indexed out of range.
std::size_t IndexOf(Verdict verdict) noexcept
{
    const auto index = static_cast<std::size_t>(verdict);
    return index < kVerdictCount ? index : static_cast<std::size_t>(Verdict::Failure);
}

} // namespace

const VerdictWords& WordsOf(Verdict verdict) noexcept
{
    return kWords[IndexOf(verdict)];
}

VerdictCounts CountVerdicts(const CheckReport& report) noexcept
{
    VerdictCounts counts;
    for (const StepResult& step : report.steps)
        ++counts.count[IndexOf(step.verdict)];
    return counts;
}

std::string TotalsLine(const CheckReport& report)
{
    const VerdictCounts counts = CountVerdicts(report);
    std::string line;
    for (std::size_t i = 0; i < kVerdictCount; ++i)
    {
        const int n = counts.count[i];
        line += (i ? ", " : "") + std::to_string(n) + ' ';
        // Only 1 takes the singular, so zero reads "0 deviations".
        line += n == 1 ? kWords[i].counted : kWords[i].countedN;
    }
    return line + " in " + Fixed(report.seconds, 1) + " s";
}

OverallVerdict OverallOf(const CheckReport& report) noexcept
{
    const VerdictCounts counts = CountVerdicts(report);
    if (report.ExitCode() == kExitFailed)
        return {"FAILED", WordsOf(Verdict::Failure).style};
    if (counts.Of(Verdict::Pass) + counts.Of(Verdict::Deviation) == 0)
        return {"NOTHING CHECKED", WordsOf(Verdict::Skipped).style};
    if (counts.Of(Verdict::Skipped) > 0)
        return {"INCOMPLETE", WordsOf(Verdict::Skipped).style};
    if (counts.Of(Verdict::Deviation) > 0)
        return {"PASSED WITH DEVIATIONS", WordsOf(Verdict::Deviation).style};
    return {"PASSED", WordsOf(Verdict::Pass).style};
}

std::string ExitCodeMeaning(const CheckReport& report)
{
    if (report.ExitCode() == kExitFailed)
        return "at least one step failed";
    const int skipped = CountVerdicts(report).Of(Verdict::Skipped);
    if (report.steps.empty() || skipped == static_cast<int>(report.steps.size()))
        return "no step ran";
    if (skipped > 0)
        return "no step failed, but " + std::to_string(skipped) + " of " + std::to_string(report.steps.size()) +
               " steps did not run";
    return "every step ran and none failed (deviations do not fail a check)";
}

std::string ExitCodeLine(const CheckReport& report)
{
    std::string line = "exit code "; // appended to, as in JUnitReport.cpp's Tag, for GCC 12
    return line.append(std::to_string(report.ExitCode())).append(": ").append(ExitCodeMeaning(report));
}

} // namespace quorlcheck

#pragma once
// The words, counts and colours of the verdicts, kept once for all three reports.
#include "quorlcheck/report/CheckReport.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlcheck
{

struct VerdictWords
{
    std::string_view word;     // the console's and the badges' "DEVIATION"
    std::string_view counted;  // the totals' "deviation" (one of them)
    std::string_view countedN; // and "deviations" (any other number)
    std::string_view style;    // the HTML page's class name
};

inline constexpr std::size_t kVerdictCount = 4;

// The words of a verdict; those of a failure for a value outside the enumeration, which
// only a broken checker could hand over (it does not fail the exit code, but it shows).
const VerdictWords& WordsOf(Verdict verdict) noexcept;

// How many steps had each verdict, in the enumeration's order.
struct VerdictCounts
{
    std::array<int, kVerdictCount> count{};

    int Of(Verdict verdict) const noexcept { return count[static_cast<std::size_t>(verdict)]; }
};
VerdictCounts CountVerdicts(const CheckReport& report) noexcept;

// "12 passed, 1 deviation, 2 failed, 0 skipped in 14.2 s"
std::string TotalsLine(const CheckReport& report);

// The check as a whole, as the exit code has it: failed when a step failed; nothing checked
// when no step ran; incomplete when some did not; otherwise passed, with deviations when
// there were any.
struct OverallVerdict
{
    std::string_view word;  // "FAILED", "NOTHING CHECKED", "INCOMPLETE", "PASSED WITH DEVIATIONS", "PASSED"
    std::string_view style; // a verdict's style name
};
OverallVerdict OverallOf(const CheckReport& report) noexcept;

// What the exit code means: "at least one step failed", "no step failed, but 2 of 24 steps
// did not run".
std::string ExitCodeMeaning(const CheckReport& report);

// "exit code 1: at least one step failed"
std::string ExitCodeLine(const CheckReport& report);

} // namespace quorlcheck

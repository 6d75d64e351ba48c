// The console summary, written out whole for small reports.
#include "quorlcheck/report/ConsoleSummary.h"

#include "tests/quorlcheck/report/SampleReport.h"

#include <gtest/gtest.h>

namespace quorlcheck
{
namespace
{

using sample::MakeStep;

const std::string kFirstLine = "quorlcheck 1.0.0 checked x.dll, automatic, started 2026-12-18T04:10:00Z\n";
const std::string kFailed = "exit code 1: at least one step failed\n";
const std::string kNoFailure = "exit code 0: every step ran and none failed (deviations do not fail a check)\n";
const std::string kOneNotRun = "exit code 3: no step failed, but 1 of 2 steps did not run\n";
const std::string kNoneRan = "exit code 3: no step ran\n";

struct ConsoleCase
{
    const char* what;
    std::vector<StepResult> steps;
    double seconds;
    std::string lines; // between the first line and the exit code's
    // Refers to kFailed or kNoFailure without copying; both stand at namespace scope and so
    // outlast the cases.
    const std::string& exit;
};

TEST(ConsoleSummary, WrittenOutWhole)
{
    const ConsoleCase cases[] = {
        {"every verdict; the message of all but a plain pass; ids padded to the longest",
         {
             MakeStep("identity.progid", "Identity", "ProgID names the class", Verdict::Pass),
             MakeStep("identity.typelib", "Identity", "type library loads", Verdict::Pass, "version 1.0, as expected"),
             MakeStep("enumeration.count", "Enumeration", "count in range", Verdict::Deviation,
                      "count 0 with a reader"),
             MakeStep("opening.open", "Opening", "open the first reader", Verdict::Failure, "OpenDeviceEx: -3"),
             MakeStep("threads.event", "Threads", "events on the creating thread", Verdict::Skipped),
         },
         14.25,
         "PASS       identity.progid    ProgID names the class\n"
         "PASS       identity.typelib   type library loads\n"
         "           version 1.0, as expected\n"
         "DEVIATION  enumeration.count  count in range\n"
         "           count 0 with a reader\n"
         "FAIL       opening.open       open the first reader\n"
         "           OpenDeviceEx: -3\n"
         "SKIPPED    threads.event      events on the creating thread\n"
         "           (no message given)\n"
         "2 passed, 1 deviation, 1 failed, 1 skipped in 14.2 s\n",
         kFailed},
        {"plurals; deviations do not fail",
         {
             MakeStep("a", "G", "first", Verdict::Deviation, "one"),
             MakeStep("b", "G", "second", Verdict::Deviation, "two"),
         },
         0.04,
         "DEVIATION  a  first\n"
         "           one\n"
         "DEVIATION  b  second\n"
         "           two\n"
         "0 passed, 2 deviations, 0 failed, 0 skipped in 0.0 s\n",
         kNoFailure},
        // Chinese kept and padded by characters, controls that would steer a terminal
        // replaced, a line break in a title flattened, one in a message indented.
        {"the component's texts cannot break the layout",
         {
             MakeStep("名称", "G", "name\r\nin Chinese", Verdict::Pass),
             MakeStep("escape", "G", "colour \x1B[31mred", Verdict::Failure, "first line\r\nsecond\tline\nthird \xFF"),
         },
         1,
         "PASS  名称      name  in Chinese\n"
         "FAIL  escape  colour \uFFFD[31mred\n"
         "      first line\n"
         "      second line\n"
         "      third \uFFFD\n"
         "1 passed, 0 deviations, 1 failed, 0 skipped in 1.0 s\n",
         kFailed},
        // A check that did not check everything does not pass: skipped steps without a failure
        // exit with 3, as does a check in which no step ran.
        {"a step that did not run, none failed",
         {
             MakeStep("a", "G", "first", Verdict::Pass),
             MakeStep("b", "G", "second", Verdict::Skipped, "no reader listed"),
         },
         0,
         "PASS     a  first\n"
         "SKIPPED  b  second\n"
         "         no reader listed\n"
         "1 passed, 0 deviations, 0 failed, 1 skipped in 0.0 s\n",
         kOneNotRun},
        {"every step skipped",
         {MakeStep("a", "G", "first", Verdict::Skipped, "the worker could not start")},
         0,
         "SKIPPED  a  first\n"
         "         the worker could not start\n"
         "0 passed, 0 deviations, 0 failed, 1 skipped in 0.0 s\n",
         kNoneRan},
        {"no steps", {}, 0, "0 passed, 0 deviations, 0 failed, 0 skipped in 0.0 s\n", kNoneRan},
    };
    for (const ConsoleCase& c : cases)
    {
        const CheckReport report{"quorlcheck 1.0.0", "x.dll", "automatic", "2026-12-18T04:10:00Z", c.seconds, c.steps};
        EXPECT_EQ(ConsoleSummary(report), kFirstLine + c.lines + c.exit) << c.what;
    }
}

} // namespace
} // namespace quorlcheck

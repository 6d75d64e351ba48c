#pragma once
// quorlcheck's exit codes, as --help lists them: the check's own (CheckReport::ExitCode) and
// those of a check that did not get that far. Portable, for the reports' writers.
namespace quorlcheck
{

enum ExitCode : int
{
    kExitPassed = 0,      // every step ran and none failed (deviations allowed)
    kExitFailed = 1,      // at least one step failed
    kExitUsage = 2,       // the command line could not be read
    kExitCannotCheck = 3, // the check could not run, or not all of it: no component to check, a worker
                          // that cannot start, a report that cannot be written, steps that did not run
};

} // namespace quorlcheck

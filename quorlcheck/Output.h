#pragma once
// What the checker prints and writes: one line per step as it ends, the summary at the end,
// and the report files the options ask for, on standard output; its own problems and the
// machine's on standard error.
#include <cstddef>
#include <optional>
#include <string_view>

#include "quorlcheck/Options.h"
#include "quorlcheck/SetupProblem.h"
#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck
{

// UTF-8 text to standard output (the console's own wide output when it is a console).
void PrintText(std::string_view utf8);
// The same to standard error.
void PrintError(std::string_view utf8);
// A problem that keeps the check from running, on standard error:
//   quorlcheck cannot check: <cause>
//   what to do: <remedy>
void PrintProblem(const SetupProblem& problem);

// The progress line of a step as it ends: "[3/24] identity.typelib: PASS", with the message
// after another colon when there is one.
void PrintStepLine(const StepResult& step, std::size_t number, std::size_t count);

// The summary after the last step: every step, the totals, the exit code.
void PrintSummary(const CheckReport& report);

// Before the check: the folders of the JUnit file, the HTML report and the images created,
// nested ones too, and each shown to take files; the first that does not, as a problem.
std::optional<SetupProblem> PrepareOutputFolders(const Options& options);

// The JUnit file and the HTML report, as the options ask. False, with the problem printed,
// when one could not be written.
bool WriteReportFiles(const CheckReport& report, const Options& options);

} // namespace quorlcheck

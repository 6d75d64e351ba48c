#pragma once
// What the checker prints and writes: one line per step as it ends, the summary at the end,
// and the report files the options ask for.
#include <cstddef>
#include <string_view>

#include "quorlcheck/Options.h"
#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck {

// UTF-8 text to standard output (the console's own wide output when it is a console).
void PrintText(std::string_view utf8);

// The progress line of a step as it ends: "[3/24] identity.typelib: PASS", with the message
// after another colon when there is one.
void PrintStepLine(const StepResult& step, std::size_t number, std::size_t count);

// The summary after the last step: every step, the totals, the exit code.
void PrintSummary(const CheckReport& report);

// The JUnit file and the HTML report, as the options ask. False, with a line printed, when
// one could not be written.
bool WriteReportFiles(const CheckReport& report, const Options& options);

} // namespace quorlcheck

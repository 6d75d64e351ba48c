#pragma once
// What the checker prints and writes: one line per step as it ends, the summary at the end,
// and the report files the options ask for.
#include <string_view>

#include "quorlcheck/Options.h"
#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck {

// UTF-8 text to standard output (the console's own wide output when it is a console).
void PrintText(std::string_view utf8);

// "PASS      identity.class  the class is created in-process", with the message on the next
// line for any other verdict.
void PrintStepLine(const StepResult& step);

// The summary after the last step.
void PrintSummary(const CheckReport& report);

// The JUnit file and the HTML report, as the options ask. False, with a line printed, when
// one could not be written.
bool WriteReportFiles(const CheckReport& report, const Options& options);

} // namespace quorlcheck

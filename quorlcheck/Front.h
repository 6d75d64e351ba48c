#pragma once
// The front process: runs the steps in worker processes, keeps each step within its time,
// turns a worker's crash or hang into the failure of the step it was in, resumes after it in
// a new worker, and writes the report.
#include "quorlcheck/Options.h"
#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck
{

// Runs the whole check; the report's steps in order, one for each step of the table.
CheckReport RunCheck(const Options& options);

} // namespace quorlcheck

#pragma once
// The text quorlcheck prints at the end of a check: a line per step, the totals and what
// the exit code means. Plain ASCII apart from the component's own texts, which are UTF-8.
#include "quorlcheck/report/CheckReport.h"

#include <string>

namespace quorlcheck
{

// For example:
//   quorlcheck 1.0.0 checked registered QuorlCtrl (...), automatic, started 2026-12-18T04:10:00Z
//   PASS       identity.progid     ProgID names the class
//   DEVIATION  enumeration.count   count in range, nothing written beyond it
//              the count comes back as 0 while a reader is attached
//   ...
//   12 passed, 1 deviation, 2 failed, 0 skipped in 14.2 s
//   exit code 1: at least one step failed
// Every line ends in "\n"; the message of any step but a plain pass follows its line,
// indented (a line break inside it starts another indented line).
std::string ConsoleSummary(const CheckReport& report);

} // namespace quorlcheck

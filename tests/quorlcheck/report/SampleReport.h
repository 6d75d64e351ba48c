#pragma once
// A report with every verdict, several groups, images of every size class (a fingerprint,
// wide, tall, 1x1, empty) and texts that try every escape: Chinese, markup that looks like
// a script, "]]>", control characters and broken UTF-8. The JUnit, HTML and browser checks
// all read what WriteSampleReports makes of it.
#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck::sample
{

CheckReport SampleReport();

// One step, for the tests' own small reports.
StepResult MakeStep(std::string id, std::string group, std::string title, Verdict verdict, std::string message = {},
                    std::vector<std::string> evidence = {}, double seconds = 0);

// Text that must come out as text: a script element, an attribute break-out and the end of
// a CDATA section.
inline constexpr const char* kHostileText = "<script>alert(\"x\")</script> a=\"b\" & 'c' ]]> <img src=x>";

} // namespace quorlcheck::sample

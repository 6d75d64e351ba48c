#pragma once
// The check as a JUnit XML file, in the shape CI servers read (Jenkins, GitLab, GitHub
// Actions' test reporters): one test suite per group, one test case per step.
#include "quorlcheck/report/CheckReport.h"

#include <string>

namespace quorlcheck {

// <testsuites> with the totals; a <testsuite> per group, in the order the groups first
// appear, with the tool, component, mode and start as its properties; a <testcase> per
// step (classname "quorlcheck.<group>", name its id). A failure is a <failure> whose text
// is the evidence; a skipped step a <skipped>; a deviation passes and carries its message
// as the property "deviation". Title, timings, rates and images are properties too, and
// the evidence of any step but a failure is its <system-out>. Errors are always 0: a
// step that could not run is skipped or failed by the checker itself.
std::string JUnitXml(const CheckReport& report);

} // namespace quorlcheck

#pragma once
// The check as a JUnit XML file, in the shape CI servers read (Jenkins with its JUnit and
// xUnit plugins, GitLab, GitHub Actions' test reporters): one test suite per group, one test
// case per step, valid against the junit-10 schema the xUnit plugin checks every file with
// before it reads it (tests/quorlcheck/report/xunit-junit-10.xsd has its rules).
#include "quorlcheck/report/CheckReport.h"

#include <string>

namespace quorlcheck
{

// <testsuites> with the totals of tests, failures and errors only (the schema allows no
// skipped count or timestamp there); a <testsuite> per group, in the order the groups first
// appear, with its skipped count and the start as its timestamp; a <testcase> per step
// (classname "quorlcheck.<group>", name its id) with no properties, which the schema does
// not allow in a case. A failure is a <failure> whose text is the evidence; a skipped step a
// <skipped> with its reason and the evidence as <system-out>; a pass or a deviation has the
// evidence as <system-out>, after its verdict and message ("DEVIATION: the count ..."),
// since CI pages show a case's output and no property. What a machine reads stays in the
// suite's <properties>: the tool, component, mode and start, and each step's title,
// deviation, timings, rates and images, named after the step ("enumeration.count deviation",
// "opening.open timing (ms): OpenDeviceEx"). Errors are always 0: a step that could not run
// is skipped or failed by the checker itself.
std::string JUnitXml(const CheckReport& report);

} // namespace quorlcheck

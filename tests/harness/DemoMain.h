#pragma once
// The entry point of a demo driver (run by scripts/run-sample.sh): starts the program given as
// its first argument against the simulated reader's default scenario, drives it, leaves it
// running for a screenshot and prints its process id last.
#include "tests/harness/ProgramUnderTest.h"

#include <functional>

namespace harness {

// `name` for the usage and error lines; `tour` drives the program. Returns the driver's
// exit code: 0 done, 1 the tour failed, 2 no program given.
int DemoMain(int argc, wchar_t** argv, const char* name, const std::function<void(ProgramUnderTest&)>& tour);

} // namespace harness

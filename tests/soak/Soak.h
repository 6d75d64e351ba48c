#pragma once
// One long session of a reader program against the simulated reader: enrolment, capture
// and comparison over and over, each step awaited by the reader's journal, the program's
// figures sampled at a fixed interval.
#include "tests/soak/SoakOptions.h"

namespace soak
{

// Runs the soak the options describe and prints its figures and summary; true when the
// program lasted: it never died or hung, every comparison answered, it closed when asked.
bool RunSoak(const SoakOptions& options);

} // namespace soak

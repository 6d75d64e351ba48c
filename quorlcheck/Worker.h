#pragma once
// The worker process: creates the component and runs the steps from --from on, streaming
// each step to the front process. A crash inside the component ends it with the exception's
// code, after a last line that says so; no crash dialog is shown.
#include "quorlcheck/Options.h"

namespace quorlcheck
{

int RunWorker(const Options& options);

} // namespace quorlcheck

#pragma once
// Whether there is a component to check at all, found before the check starts by a worker
// started for it alone (--worker --probe), so that the component's own code never runs in
// the front: the registered class or the --dll file, its bitness, its loading, its class
// factory for QuorlCtrl. No object is created. What stands in the way is a setup problem,
// told with what to do (the check does not start); anything else the component does, a
// crash or a refusal of its own included, is left to the check's steps to judge.
#include <windows.h>

#include <optional>
#include <string>

#include "quorlcheck/Options.h"
#include "quorlcheck/SetupProblem.h"

namespace quorlcheck
{

// In the probing worker: finds the problem and sends it to the front (a setup_failed line,
// the cause and the remedy on two lines of its one field), or sends done.
int RunProbe(const Options& options);

// In the front: starts the probing worker and reads its answer. A worker that cannot start
// is a problem too; one that crashes or hangs names none (the check then fails the step).
std::optional<SetupProblem> ProbeComponent(const Options& options);

// Loads a component's DLL as COM loads a registered server: by its full path, with the
// DLLs beside it found first. Null with the error in GetLastError.
HMODULE LoadComponentModule(const std::wstring& path);

} // namespace quorlcheck

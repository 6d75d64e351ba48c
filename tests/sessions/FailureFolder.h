#pragma once
// What a failed session leaves behind, and the one command that replays it.
#include "tests/sessions/SessionRunner.h"

#include <string>

namespace sessions
{

// The command that replays a session from its seed.
std::string ReplayCommand(const Plan& plan);

// Writes scenario, actions, trace, the program's log, the journal and the failure (with the
// replay command) into <root>/<program>-<seed><suffix>/; returns that folder (as `root`
// spells it). root: a Unix path (as the build gives it) or a Windows one.
std::string WriteFailureFolder(const std::string& root, const Plan& plan, const SessionOutcome& outcome,
                               const std::string& suffix = {});

// The failure in a few lines: program, seed, the check with the action, the replay command.
std::string Report(const Plan& plan, const SessionOutcome& outcome, const std::string& folder);

} // namespace sessions

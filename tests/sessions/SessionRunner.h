#pragma once
// Runs one random session of a reader program (tests/sessions/plan): writes its scenario,
// starts the i686 program against the simulated reader with a journal, does each action as an
// operator would and checks the program after every one (see README.md, "Random sessions").
#include "tests/sessions/plan/Plan.h"

#include <string>
#include <vector>

namespace sessions
{

struct SessionOutcome
{
    bool passed = true;
    // Where it failed: the action's number counted from 1 (0: starting the program).
    int action = 0;
    std::string check;                // which check failed ("answers", "files", "comparison", ...)
    std::string message;              // what it found
    std::vector<std::string> trace;   // each action with what the runner saw (UTF-8)
    std::string log;                  // the program's log as last read (UTF-8)
    std::vector<std::string> journal; // the simulated reader's journal
    // What was checked, for the summary.
    int comparisonsChecked = 0;
    int comparisonsSkipped = 0;
    size_t imagesSaved = 0;
    size_t peakGrowthBytes = 0; // private bytes above the first reading
};

SessionOutcome RunSession(const Plan& plan);

} // namespace sessions

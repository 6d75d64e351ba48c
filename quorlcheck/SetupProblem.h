#pragma once
// Why a check cannot run that is no doing of the component's (nothing to check, a machine
// that refuses the checker what it needs), told in two lines: what is wrong, and what the
// operator can do about it. The checker then exits with kExitCannotCheck.
#include <string>

namespace quorlcheck
{

struct SetupProblem
{
    std::string cause;  // "QuorlCtrl is not registered"
    std::string remedy; // "install the reader's software, or register the simulated reader (see START-HERE.txt)"
};

} // namespace quorlcheck

#pragma once
// What the simulated reader reads from the environment when an object is created.
#include "quorlscript/Journal.h"

#include <string>

namespace simreader
{

// Reads an environment variable; empty when it is not set.
std::wstring EnvironmentValue(const wchar_t* name);

// The journal QUORL_SIM_JOURNAL names; without it, one that writes nothing.
quorlscript::Journal JournalFromEnvironment();

} // namespace simreader

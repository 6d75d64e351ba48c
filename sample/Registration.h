#pragma once
// Step 4 of start-up: the command-line switches that register or unregister the program's
// application identifier and type library, or start it to serve COM.
#include <windows.h>

#include <optional>

class CCommandLineInfo;

// Acts on the parsed switches. Returns the result start-up ends with (TRUE: stay in the
// message loop without a window; FALSE: the program ends), or nothing when the main
// dialog follows. Registration is silent: no result is shown; a failed step makes the
// program's exit code its result (an HRESULT), else the exit code is 0.
std::optional<BOOL> RunRegistrationSwitches(const CCommandLineInfo& cmdInfo);

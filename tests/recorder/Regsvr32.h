#pragma once
// regsvr32 run on the recorder as an integrator runs it: turning recording on and off
// through DllInstall (/n /i), with the regsvr32 of the DLL's own size.
#include <string>

namespace recorder_test
{

// The regsvr32 that loads a DLL of that size (32 or 64 bits), as this process names it.
std::wstring Regsvr32For(int dllBits);
// Runs the command line and waits for it (30 s at most); true when it ended with code 0.
bool RunToSuccess(const std::wstring& commandLine);

} // namespace recorder_test

#pragma once
// The self-registration switches of the command line: a separator ('-' or '/') followed by
// "RegServer" or "UnregServer", in any letter case, as the very end of the command line.
#include <windows.h>

// The position just after the first character of `text` that is one of `separators`, or
// null when there is none.
const char* FindNextSwitch(const char* text, const char* separators) noexcept;

enum class RegistrationSwitch
{
    None,
    Register,
    Unregister
};

// Scans a whole command line (program path included): the remainder after each separator
// in turn is compared with "UnregServer", then with "RegServer".
RegistrationSwitch FindRegistrationSwitch(const char* commandLine) noexcept;

// Writes (Register) or removes (Unregister) the application identifier by registry script
// and the type library found for the program (none found: nothing to do); silent. Returns
// the first failed step's result, else a success (S_FALSE for None).
HRESULT RunRegistrationSwitch(RegistrationSwitch registration) noexcept;

#pragma once
// A system error code in words, for the lines that tell an operator what went wrong.
#include <windows.h>

#include <string>

namespace quorlcheck
{

// The system's words for the code with its number, "Access is denied (error 5)"; the number
// alone when the system has no words for it.
std::string SystemErrorText(DWORD error);

} // namespace quorlcheck

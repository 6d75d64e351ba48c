#pragma once
// Whether a program under test is a 32-bit or a 64-bit Windows program, and what follows
// from that on 64-bit Windows: the registry view it sees and its type libraries' platform
// key. The test programs themselves are 64-bit; the programs they drive need not be.
#include <windows.h>

#include <string>

namespace harness
{

// 32 or 64, from the header of the program or DLL file; anything else is an error.
int ProgramBits(const std::wstring& path);
// KEY_WOW64_32KEY or KEY_WOW64_64KEY: the view the program reads and writes.
REGSAM RegistryViewOf(const std::wstring& path);
// "win32" or "win64": the subkey of a type library version that the program registers.
std::wstring TypeLibPlatformOf(const std::wstring& path);

} // namespace harness

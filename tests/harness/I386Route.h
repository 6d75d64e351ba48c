#pragma once
// How this machine runs 32-bit x86 code, as the install step chose (scripts/i386/route.sh;
// the build passes it as QUORL_I386): natively, or through qemu-i386, where a 32-bit
// process starts three to seven times slower and its code runs about twelve times slower.
#include <windows.h>

namespace harness
{

// True on the qemu route.
bool I386Emulated();

// A wait for 32-bit code, given as it is needed when the code runs natively: on the qemu
// route it is that many times longer.
DWORD For32BitCode(DWORD nativeMs);

// The exception code with which a write through a null pointer ends a 32-bit process:
// an access violation, as on Windows; qemu-i386 does not tell Wine that the trap was a page
// fault, and Wine then reports an illegal instruction.
DWORD NullWriteCode32();

} // namespace harness

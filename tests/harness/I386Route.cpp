#include "tests/harness/I386Route.h"

#ifndef QUORL_I386_EMULATED
#error "the build names the route of 32-bit code (tests/harness/CMakeLists.txt)"
#endif

namespace harness
{
namespace
{

// Measured through qemu-i386 against natively: a 32-bit program to its first window 0.77 s
// against 0.20 s, a whole quorlcheck run 4.0 s against 2.0 s.
constexpr DWORD kEmulationFactor = 4;

} // namespace

bool I386Emulated()
{
    return QUORL_I386_EMULATED != 0;
}

DWORD For32BitCode(DWORD nativeMs)
{
    return I386Emulated() ? nativeMs * kEmulationFactor : nativeMs;
}

DWORD NullWriteCode32()
{
    return I386Emulated() ? 0xC000001Du : static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION);
}

} // namespace harness

#include "comserver/ModuleLock.h"

#include <atomic>

namespace comserver
{

namespace
{
std::atomic<long> g_locks{0};
}

void ModuleLock() noexcept
{
    ++g_locks;
}
void ModuleUnlock() noexcept
{
    --g_locks;
}
bool ModuleInUse() noexcept
{
    return g_locks > 0;
}

} // namespace comserver

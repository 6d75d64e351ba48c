#pragma once
// The count that decides an in-process server's DllCanUnloadNow: live objects and
// IClassFactory::LockServer locks. Each DLL linking this library has a count of its own.
namespace comserver
{

void ModuleLock() noexcept;
void ModuleUnlock() noexcept;
bool ModuleInUse() noexcept;

// Held by every object the DLL hands out, for as long as the object lives.
class ModuleReference
{
public:
    ModuleReference() noexcept { ModuleLock(); }
    ModuleReference(const ModuleReference&) = delete;
    ModuleReference& operator=(const ModuleReference&) = delete;
    ~ModuleReference() { ModuleUnlock(); }
};

} // namespace comserver

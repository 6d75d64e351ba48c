#pragma once
// Live recorder objects, event relays and server locks: while any remain, the recorder DLL
// (and the real component's DLL it loaded) must stay.
namespace recorder {

void ModuleLock() noexcept;
void ModuleUnlock() noexcept;
bool ModuleInUse() noexcept;

} // namespace recorder

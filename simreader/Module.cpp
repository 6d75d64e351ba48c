#include "simreader/Module.h"
#include "simreader/ClassFactory.h"
#include "simreader/MessageTimer.h"
#include "simreader/ModuleFile.h"

#include <atomic>

namespace simreader {

namespace {
HINSTANCE g_module = nullptr;
std::atomic<long> g_locks{0};
} // namespace

HINSTANCE ModuleHandle() noexcept { return g_module; }

std::wstring ModulePath()
{
    return ModuleFilePath(g_module);
}

void ModuleLock() noexcept { ++g_locks; }
void ModuleUnlock() noexcept { --g_locks; }
bool ModuleInUse() noexcept { return g_locks > 0; }

} // namespace simreader

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        simreader::g_module = instance;
        ::DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Unloaded by FreeLibrary: the window class must not outlive its window procedure.
        simreader::MessageTimer::UnregisterWindowClass();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return simreader::GetClassObject(clsid, iid, object);
}

STDAPI DllCanUnloadNow()
{
    return simreader::ModuleInUse() ? S_FALSE : S_OK;
}

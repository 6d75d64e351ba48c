#include "simreader/Module.h"
#include "simreader/MessageTimer.h"
#include "simreader/QuorlCtrl.h"
#include "classlib/ModulePath.h"
#include "comserver/ClassFactory.h"
#include "comserver/ModuleLock.h"
#include "VemraQuorl.h"

namespace simreader
{

namespace
{

HINSTANCE g_module = nullptr;

HRESULT CreateObject(IUnknown* outer, REFIID iid, void** object) noexcept
{
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return QuorlCtrl::Create(iid, object);
}

comserver::ClassFactory<CreateObject> g_factory;

} // namespace

HINSTANCE ModuleHandle() noexcept
{
    return g_module;
}

std::wstring ModulePath()
{
    return ModuleFilePath(g_module);
}

} // namespace simreader

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        simreader::g_module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    else if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
    {
        // Unloaded by FreeLibrary: the window class must not outlive its window procedure.
        simreader::MessageTimer::UnregisterWindowClass();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return simreader::g_factory.GetClassObject(clsid, CLSID_QuorlCtrl, iid, object);
}

STDAPI DllCanUnloadNow()
{
    return comserver::ModuleInUse() ? S_FALSE : S_OK;
}

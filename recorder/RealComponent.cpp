#include "recorder/RealComponent.h"
#include "recorder/Registry.h"
#include "VemraQuorl.h"
#include "classlib/Caught.h"
#include "classlib/ComPtr.h"

#include <mutex>

namespace recorder
{

namespace
{

using GetClassObjectFunction = HRESULT WINAPI(REFCLSID, REFIID, void**);
using CanUnloadFunction = HRESULT WINAPI();

// One load per process, kept while the real DLL may have anything alive.
struct RealDll
{
    std::mutex lock;
    HMODULE module = nullptr;
    GetClassObjectFunction* getClassObject = nullptr;
    CanUnloadFunction* canUnload = nullptr;
};

RealDll& Real()
{
    static RealDll dll;
    return dll;
}

HMODULE ThisModule() noexcept
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

template <class F> F* Export(HMODULE module, const char* name)
{
    return reinterpret_cast<F*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

HRESULT Load(RealDll& dll)
{
    if (dll.module)
        return S_OK;
    const auto path = ReadString(ClassKey(CLSID_QuorlCtrl) + L"\\InprocServer32", nullptr);
    if (!path || path->empty())
        return REGDB_E_CLASSNOTREG;
    HMODULE module = ::LoadLibraryExW(path->c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return CO_E_DLLNOTFOUND;
    // QuorlCtrl registered as the recorder itself would create recorders without end.
    auto getClassObject = Export<GetClassObjectFunction>(module, "DllGetClassObject");
    if (module == ThisModule() || !getClassObject)
    {
        ::FreeLibrary(module);
        return module == ThisModule() ? REGDB_E_CLASSNOTREG : CO_E_ERRORINDLL;
    }
    dll.module = module;
    dll.getClassObject = getClassObject;
    dll.canUnload = Export<CanUnloadFunction>(module, "DllCanUnloadNow");
    return S_OK;
}

} // namespace

HRESULT CreateRealObject(IUnknown* outer, REFIID iid, void** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return Guarded("CreateRealObject", nullptr, [&]() -> HRESULT {
        RealDll& dll = Real();
        GetClassObjectFunction* getClassObject = nullptr;
        {
            std::lock_guard lock(dll.lock);
            if (HRESULT hr = Load(dll); FAILED(hr))
                return hr;
            getClassObject = dll.getClassObject;
        }
        CComPtr<IClassFactory> factory;
        const HRESULT hr = getClassObject(CLSID_QuorlCtrl, IID_IClassFactory, reinterpret_cast<void**>(&factory));
        if (FAILED(hr))
            return hr;
        return factory->CreateInstance(outer, iid, out);
    });
}

bool ReleaseRealComponent() noexcept
{
    try
    {
        RealDll& dll = Real();
        std::lock_guard lock(dll.lock);
        if (!dll.module)
            return true;
        // Without DllCanUnloadNow the DLL cannot say when it is unused: it stays.
        if (!dll.canUnload || dll.canUnload() != S_OK)
            return false;
        ::FreeLibrary(dll.module);
        dll.module = nullptr;
        dll.getClassObject = nullptr;
        dll.canUnload = nullptr;
        return true;
    }
    catch (...)
    {
        // A lock that could not be taken: the DLL stays.
        ReportCaught("ReleaseRealComponent");
        return false;
    }
}

} // namespace recorder

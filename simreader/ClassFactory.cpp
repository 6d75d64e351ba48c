#include "simreader/ClassFactory.h"
#include "simreader/Module.h"
#include "simreader/QuorlCtrl.h"
#include "VemraQuorl.h"

namespace simreader {

namespace {

// One static instance; its references only keep the module loaded.
class ClassFactory final : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override
    {
        ModuleLock();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() noexcept override
    {
        ModuleUnlock();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return QuorlCtrl::Create(iid, object);
    }
    STDMETHODIMP LockServer(BOOL lock) noexcept override
    {
        lock ? ModuleLock() : ModuleUnlock();
        return S_OK;
    }
};

ClassFactory g_factory;

} // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_QuorlCtrl)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

} // namespace simreader

#pragma once
// A class factory that lives as one static instance in its DLL: its references only count
// as locks on the module, and CreateInstance hands the work to a function.
#include "classlib/ComObject.h"
#include "comserver/ModuleLock.h"

namespace comserver
{

using CreateFunction = HRESULT(IUnknown* outer, REFIID iid, void** out) noexcept;

template <CreateFunction* Create>
class ClassFactory final : public ComObject<ClassFactory<Create>, ComRefs::Static, IClassFactory>
{
public:
    // DllGetClassObject for the one class this factory makes.
    HRESULT GetClassObject(REFCLSID asked, REFCLSID served, REFIID iid, void** out) noexcept
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (asked != served)
            return CLASS_E_CLASSNOTAVAILABLE;
        return this->QueryInterface(iid, out);
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) noexcept override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return Create(outer, iid, out);
    }
    STDMETHODIMP LockServer(BOOL lock) noexcept override
    {
        OnStaticReference(lock != FALSE);
        return S_OK;
    }

private:
    friend ComObject<ClassFactory<Create>, ComRefs::Static, IClassFactory>;

    static void OnStaticReference(bool taken) noexcept { taken ? ModuleLock() : ModuleUnlock(); }
};

} // namespace comserver

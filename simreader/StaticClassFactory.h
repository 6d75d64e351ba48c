#pragma once
// A class factory that lives as one static instance in its DLL: its references only count
// as locks on the module, and CreateInstance hands the work to a function.
#include <unknwn.h>

namespace simreader {

template <void (*Lock)() noexcept, void (*Unlock)() noexcept,
          HRESULT (*Create)(IUnknown* outer, REFIID iid, void** out) noexcept>
class StaticClassFactory final : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override
    {
        if (!out)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override
    {
        Lock();
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() noexcept override
    {
        Unlock();
        return 1;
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
        lock ? Lock() : Unlock();
        return S_OK;
    }
};

} // namespace simreader

#include "recorder/EventRelay.h"
#include "recorder/ModuleCount.h"
#include "recorder/Recorder.h"
#include "classlib/ComPtr.h"

namespace recorder {

EventRelay::EventRelay(Recorder& owner) noexcept : m_owner(&owner)
{
    ModuleLock();
}

EventRelay::~EventRelay()
{
    ModuleUnlock();
}

STDMETHODIMP EventRelay::QueryInterface(REFIID iid, void** out) noexcept
{
    if (!out)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID__IQuorlCtrlEvents) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) EventRelay::AddRef() noexcept
{
    return ::InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) EventRelay::Release() noexcept
{
    const ULONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return refs;
}

STDMETHODIMP EventRelay::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP EventRelay::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP EventRelay::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept
{
    return E_NOTIMPL;
}

STDMETHODIMP EventRelay::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                UINT*) noexcept
{
    Recorder* owner = m_owner;
    if (!owner || !params)
        return S_OK;
    // A program sink may release the last reference to the recorder while it handles the
    // event, and the recorder its reference to this relay.
    const CComPtr<EventRelay> keepSelf(this);
    const CComPtr<Recorder> keepOwner(owner);
    owner->OnEvent(id, params);
    return S_OK;
}

} // namespace recorder

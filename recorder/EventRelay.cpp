#include "recorder/EventRelay.h"
#include "recorder/Recorder.h"

namespace recorder
{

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

STDMETHODIMP EventRelay::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) noexcept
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

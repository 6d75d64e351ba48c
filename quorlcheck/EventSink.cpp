// The recording event sink.
#include "quorlcheck/EventSink.h"

#include "VemraQuorl.h"
#include "classlib/Variant.h"

namespace quorlcheck
{
namespace
{

EventArg ArgOf(const VARIANT& source)
{
    EventArg arg;
    arg.type = V_VT(&source);
    const VARIANT* value = &source;
    UniqueVariant plain;
    if (arg.type & VT_BYREF)
    {
        if (SUCCEEDED(::VariantCopyInd(&plain.v, const_cast<VARIANT*>(&source))))
            value = &plain.v;
    }
    if (V_VT(value) == VT_BSTR)
    {
        if (V_BSTR(value))
            arg.text.emplace(V_BSTR(value), ::SysStringLen(V_BSTR(value)));
    }
    else
    {
        UniqueVariant number;
        if (SUCCEEDED(::VariantChangeType(&number.v, const_cast<VARIANT*>(value), 0, VT_I4)))
            arg.number = V_I4(&number.v);
    }
    return arg;
}

} // namespace

std::vector<RawEvent> EventSink::Take()
{
    std::lock_guard lock(m_lock);
    // Emptying the list under the same lock that Invoke appends under puts each event in exactly
    // one batch.
    return std::exchange(m_events, {});
}

std::size_t EventSink::Count()
{
    std::lock_guard lock(m_lock);
    return m_events.size();
}

STDMETHODIMP EventSink::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP EventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept
{
    return E_NOTIMPL;
}

STDMETHODIMP EventSink::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                               UINT*) noexcept
{
    try
    {
        RawEvent event;
        event.id = id;
        event.flags = flags;
        event.thread = ::GetCurrentThreadId();
        event.insideCall = m_circumstances.insideCall != 0;
        event.fromMessageLoop = m_circumstances.dispatching != 0;
        event.atMilliseconds = m_clock();
        if (params)
        {
            event.namedArgs = params->cNamedArgs;
            if (params->cArgs > 0 && !params->rgvarg)
                event.namedArgs = ~0u; // arguments promised and missing: recorded as malformed
            else
                for (UINT i = params->cArgs; i-- > 0;) // rgvarg holds them last to first
                    event.args.push_back(ArgOf(params->rgvarg[i]));
        }
        std::lock_guard lock(m_lock);
        m_events.push_back(std::move(event));
        return S_OK;
    }
    catch (...)
    {
        return E_OUTOFMEMORY;
    }
}

HRESULT EventSink::QueryElsewhere(REFIID iid, void** out) noexcept
{
    // Going through QueryInterface also takes the reference the caller must release.
    return IsEqualIID(iid, DIID__IQuorlCtrlEvents) ? QueryInterface(IID_IDispatch, out) : E_NOINTERFACE;
}

} // namespace quorlcheck

#include "simreader/ConnectionPoint.h"
#include "simreader/Enumerator.h"
#include "VemraQuorl.h"

#include <algorithm>

namespace simreader {

namespace {

// VariantCopy would turn a null BSTR into an empty one; a null image must stay null.
// Out of memory leaves the copy empty.
VARIANT CopyArgument(const VARIANT& source) noexcept
{
    VARIANT copy;
    ::VariantInit(&copy);
    if (source.vt == VT_BSTR && !source.bstrVal)
        copy = source;
    else
        ::VariantCopy(&copy, const_cast<VARIANT*>(&source));
    return copy;
}

} // namespace

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) noexcept
{
    if (!iid)
        return E_POINTER;
    *iid = DIID__IQuorlCtrlEvents;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) noexcept
{
    if (!container)
        return E_POINTER;
    *container = &m_container;
    m_container.AddRef();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) noexcept
{
    m_journal.Write("Advise");
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    // A sink of a dispinterface answers for its IID and is called through IDispatch.
    CComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(DIID__IQuorlCtrlEvents, reinterpret_cast<void**>(&dispatch)))
        || !dispatch)
        return CONNECT_E_CANNOTCONNECT;
    try {
        m_sinks.push_back({m_nextCookie, dispatch});
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    if (m_listener && m_sinks.size() == 1) {
        if (const HRESULT hr = m_listener->OnFirstSink(); FAILED(hr)) {
            m_sinks.pop_back();
            return hr;
        }
    }
    *cookie = m_nextCookie++;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) noexcept
{
    m_journal.Write("Unadvise");
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(),
                           [cookie](const Sink& s) { return s.cookie == cookie; });
    if (it == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    // The sink may be released last here and call back into us from its destructor.
    CComPtr<IDispatch> last = std::move(it->dispatch);
    m_sinks.erase(it);
    if (m_listener && m_sinks.empty())
        m_listener->OnNoSinks();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) noexcept
{
    try {
        std::vector<CONNECTDATA> items;
        for (const Sink& s : m_sinks) {
            items.push_back({s.dispatch.get(), s.cookie});
            s.dispatch->AddRef();
        }
        return Enumerator<IEnumConnections, CONNECTDATA>::Create(std::move(items), connections);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

bool ConnectionPoint::IsConnected(DWORD cookie) const noexcept
{
    return std::any_of(m_sinks.begin(), m_sinks.end(),
                       [cookie](const Sink& s) { return s.cookie == cookie; });
}

void ConnectionPoint::Fire(DISPID id, VARIANT* reversedArgs, UINT count) noexcept
{
    try {
        FireEach(id, reversedArgs, count);
    } catch (...) {
        // Out of memory: the remaining sinks miss this event.
    }
}

void ConnectionPoint::FireEach(DISPID id, VARIANT* reversedArgs, UINT count)
{
    const std::vector<Sink> snapshot = m_sinks;
    for (const Sink& sink : snapshot) {
        if (!IsConnected(sink.cookie))
            continue;
        // Each sink gets its own copy: one that changes or frees its arguments in place
        // cannot touch what the next one receives.
        std::vector<VARIANT> args(count);
        for (UINT i = 0; i < count; ++i)
            args[i] = CopyArgument(reversedArgs[i]);
        DISPPARAMS params{args.data(), nullptr, count, 0};
        VARIANT result;
        ::VariantInit(&result);
        EXCEPINFO exception{};
        UINT badArg = 0;
        sink.dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                              &result, &exception, &badArg);
        ::VariantClear(&result);
        for (VARIANT& arg : args)
            ::VariantClear(&arg);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
    }
}

} // namespace simreader

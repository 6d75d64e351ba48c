#include "comserver/ConnectionPoint.h"
#include "comserver/Enumerator.h"

#include <algorithm>

namespace comserver
{

namespace
{

// VariantCopy would turn a null BSTR into an empty one; a null image must stay null. A copy
// that cannot be made is not sent as something else.
VARIANT CopyArgument(const VARIANT& source)
{
    VARIANT copy;
    ::VariantInit(&copy);
    if (source.vt == VT_BSTR && !source.bstrVal)
        copy = source;
    else if (FAILED(::VariantCopy(&copy, const_cast<VARIANT*>(&source))))
        throw std::bad_alloc();
    return copy;
}

// The arguments one sink gets, cleared when it is done with them.
class ArgumentCopies
{
public:
    explicit ArgumentCopies(UINT count) : m_args(count) {}
    ArgumentCopies(const ArgumentCopies&) = delete;
    ArgumentCopies& operator=(const ArgumentCopies&) = delete;
    ~ArgumentCopies()
    {
        for (VARIANT& arg : m_args)
            ::VariantClear(&arg);
    }
    VARIANT* data() noexcept { return m_args.data(); }
    VARIANT& operator[](size_t i) noexcept { return m_args[i]; }

private:
    std::vector<VARIANT> m_args;
};

} // namespace

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) noexcept
{
    if (!iid)
        return E_POINTER;
    *iid = m_events;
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
    m_listener.OnConnectionCall("Advise");
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    // A sink of a dispinterface answers for its IID and is called through IDispatch.
    CComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(&dispatch))) || !dispatch)
        return CONNECT_E_CANNOTCONNECT;
    if (const HRESULT hr = Guarded("Advise", m_report,
                                   [&] {
                                       m_sinks.push_back({m_nextCookie, dispatch});
                                       return S_OK;
                                   });
        FAILED(hr))
        return hr;
    if (m_sinks.size() == 1)
    {
        if (const HRESULT hr = m_listener.OnFirstSink(); FAILED(hr))
        {
            m_sinks.pop_back();
            return hr;
        }
    }
    *cookie = m_nextCookie++;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) noexcept
{
    m_listener.OnConnectionCall("Unadvise");
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [cookie](const Sink& s) { return s.cookie == cookie; });
    if (it == m_sinks.end())
        return CONNECT_E_NOCONNECTION;
    // The sink may be released last here and call back into us from its destructor.
    CComPtr<IDispatch> last = std::move(it->dispatch);
    m_sinks.erase(it);
    if (m_sinks.empty())
        m_listener.OnNoSinks();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) noexcept
{
    return Guarded("EnumConnections", m_report, [&] {
        std::vector<CONNECTDATA> items;
        items.reserve(m_sinks.size());
        for (const Sink& s : m_sinks)
        {
            items.push_back({s.dispatch.get(), s.cookie});
            s.dispatch->AddRef();
        }
        return Enumerator<IEnumConnections, CONNECTDATA>::Create(std::move(items), connections);
    });
}

HRESULT ConnectionPoint::HandOut(IConnectionPoint** point) noexcept
{
    if (!point)
        return E_POINTER;
    *point = this;
    AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Enumerate(bool listed, IEnumConnectionPoints** points) noexcept
{
    return Guarded("EnumConnectionPoints", m_report, [&] {
        std::vector<IConnectionPoint*> items;
        if (listed)
        {
            items.push_back(this);
            AddRef();
        }
        return Enumerator<IEnumConnectionPoints, IConnectionPoint*>::Create(std::move(items), points);
    });
}

bool ConnectionPoint::IsConnected(DWORD cookie) const noexcept
{
    return std::any_of(m_sinks.begin(), m_sinks.end(), [cookie](const Sink& s) { return s.cookie == cookie; });
}

void ConnectionPoint::Fire(DISPID id, VARIANT* reversedArgs, UINT count) noexcept
{
    try
    {
        FireEach(id, reversedArgs, count);
    }
    catch (...)
    {
        // The remaining sinks miss this event.
        ReportCaught("Fire", m_report);
    }
}

void ConnectionPoint::FireEach(DISPID id, VARIANT* reversedArgs, UINT count)
{
    const std::vector<Sink> snapshot = m_sinks;
    for (const Sink& sink : snapshot)
    {
        if (!IsConnected(sink.cookie))
            continue;
        // Each sink gets its own copy: one that changes or frees its arguments in place
        // cannot touch what the next one receives.
        ArgumentCopies args(count);
        for (UINT i = 0; i < count; ++i)
            args[i] = CopyArgument(reversedArgs[i]);
        DISPPARAMS params{args.data(), nullptr, count, 0};
        VARIANT result;
        ::VariantInit(&result);
        EXCEPINFO exception{};
        UINT badArg = 0;
        sink.dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &exception,
                              &badArg);
        ::VariantClear(&result);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
    }
}

} // namespace comserver

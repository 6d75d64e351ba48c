#pragma once
// A connection point for one dispatch event interface. It lives inside its container and
// shares the container's reference count; any number of sinks may be connected.
#include "classlib/Caught.h"
#include "classlib/ComObject.h"

#include <ocidl.h>
#include <olectl.h>
#include <vector>

namespace comserver
{

// Told of the connections: every Advise and Unadvise call (before it is checked), the first
// sink connected and the last one gone.
class ConnectionListener
{
public:
    virtual void OnConnectionCall(const char* method) noexcept = 0;
    // A failure refuses the first sink's connection with that error.
    virtual HRESULT OnFirstSink() noexcept { return S_OK; }
    virtual void OnNoSinks() noexcept {}

protected:
    ~ConnectionListener() = default;
};

class ConnectionPoint final : public ComObject<ConnectionPoint, ComRefs::Outer, IConnectionPoint>
{
public:
    // report: where exceptions caught while firing are reported besides the debug output.
    ConnectionPoint(IConnectionPointContainer& container, REFIID events, ConnectionListener& listener,
                    const CaughtReport* report) noexcept
        : m_container(container), m_events(events), m_listener(listener), m_report(report)
    {
    }

    STDMETHODIMP GetConnectionInterface(IID* iid) noexcept override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) noexcept override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) noexcept override;
    STDMETHODIMP Unadvise(DWORD cookie) noexcept override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) noexcept override;

    // Calls every connected sink's Invoke with the arguments (in reverse order, as
    // DISPPARAMS wants them). A sink that fails, or that disconnects itself or others while
    // it is called, changes nothing for the rest.
    void Fire(DISPID id, VARIANT* reversedArgs, UINT count) noexcept;

    // A sink released here may call back (Unadvise) from its destructor: the list is
    // emptied before any sink goes.
    void DisconnectAll() noexcept
    {
        std::vector<Sink> sinks;
        sinks.swap(m_sinks);
    }

    // Hands out this connection point, or the answer that none is to be found.
    HRESULT HandOut(IConnectionPoint** point) noexcept;
    // Hands out an enumerator over this connection point, or over none.
    HRESULT Enumerate(bool listed, IEnumConnectionPoints** points) noexcept;

private:
    friend ComObject;

    struct Sink
    {
        DWORD cookie;
        CComPtr<IDispatch> dispatch;
    };

    IConnectionPointContainer& Outer() noexcept { return m_container; }
    bool IsConnected(DWORD cookie) const noexcept;
    void FireEach(DISPID id, VARIANT* reversedArgs, UINT count);

    IConnectionPointContainer& m_container;
    const IID m_events;
    ConnectionListener& m_listener;
    const CaughtReport* m_report;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

} // namespace comserver

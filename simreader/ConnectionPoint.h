#pragma once
// The connection point for _IQuorlCtrlEvents. It lives inside its container and shares the
// container's reference count; any number of sinks may be connected.
#include "classlib/ComPtr.h"
#include "simreader/Journal.h"

#include <ocidl.h>
#include <olectl.h>
#include <vector>

namespace simreader {

// Told when the first sink connects and when the last one has gone.
class ConnectionListener
{
public:
    // A failure refuses the first sink's connection with that error.
    virtual HRESULT OnFirstSink() noexcept = 0;
    virtual void OnNoSinks() noexcept = 0;

protected:
    ~ConnectionListener() = default;
};

class ConnectionPoint final : public IConnectionPoint
{
public:
    ConnectionPoint(IConnectionPointContainer& container, const Journal& journal,
                    ConnectionListener* listener = nullptr) noexcept
        : m_container(container), m_journal(journal), m_listener(listener)
    {
    }
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override;
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override { return m_container.Release(); }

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

private:
    struct Sink
    {
        DWORD cookie;
        CComPtr<IDispatch> dispatch;
    };

    bool IsConnected(DWORD cookie) const noexcept;
    void FireEach(DISPID id, VARIANT* reversedArgs, UINT count);

    IConnectionPointContainer& m_container;
    const Journal& m_journal;
    ConnectionListener* m_listener;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

} // namespace simreader

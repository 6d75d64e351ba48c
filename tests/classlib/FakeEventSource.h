/*
 * Plays the source side of COM connection points. A sink's owner reaches it through Unknown() or
 * QueryInterface, asks FindConnectionPoint for the one event interface and calls Advise, which
 * queries the sink for that interface and files the pointer in m_sinks under a new cookie. Fire
 * walks the same list, while Unadvise takes entries out and logs the cookies it is given.
 * Container and connection point are one object, so both interfaces share this state.
 */
#pragma once
// A minimal event source for sink tests: one connection point for one dispinterface,
// firing events synchronously into every advised sink. Its reference count is nominal;
// tests keep it on the stack.
#include <ocidl.h>
#include <olectl.h>

#include <utility>
#include <vector>

#include "classlib/ComPtr.h"

class FakeEventSource final : public IConnectionPointContainer, public IConnectionPoint
{
public:
    explicit FakeEventSource(REFIID events) : m_events(events) {}
    FakeEventSource(const FakeEventSource&) = delete;
    FakeEventSource& operator=(const FakeEventSource&) = delete;

    // Both bases derive from IUnknown, so a plain conversion would be ambiguous. The cast goes
    // through the same base that QueryInterface uses for IID_IUnknown, which keeps one identity
    // pointer for the object.
    IUnknown* Unknown() noexcept { return static_cast<IConnectionPointContainer*>(this); }

    // Calls Invoke on every sink with `args` given in declared order (sent last first).
    HRESULT Fire(DISPID id, std::vector<VARIANT> args, UINT* argErr = nullptr, DISPID* named = nullptr,
                 UINT namedCount = 0)
    {
        // Declared arguments {a, b, c} travel as {c, b, a}, and an index returned in argErr counts
        // in that order. The VARIANTs are copied bit by bit and not cleared here, so the caller
        // still owns any strings or interfaces in them.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params{reversed.data(), named, static_cast<UINT>(reversed.size()), namedCount};
        // With several sinks the last one's result is returned; with none it stays S_OK.
        HRESULT hr = S_OK;
        for (auto& [cookie, sink] : m_sinks)
            hr = sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, argErr);
        return hr;
    }

    std::size_t SinkCount() const noexcept { return m_sinks.size(); }
    DWORD LastCookie() const noexcept { return m_nextCookie - 1; }
    const std::vector<DWORD>& Unadvised() const noexcept { return m_unadvised; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPointContainer))
            *out = static_cast<IConnectionPointContainer*>(this);
        else if (IsEqualIID(iid, IID_IConnectionPoint))
            *out = static_cast<IConnectionPoint*>(this);
        else
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return 2; }
    STDMETHODIMP_(ULONG) Release() noexcept override { return 1; }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept override
    {
        *point = nullptr;
        if (!IsEqualIID(iid, m_events))
            return CONNECT_E_NOCONNECTION;
        *point = this;
        return S_OK;
    }

    // IConnectionPoint
    STDMETHODIMP GetConnectionInterface(IID* iid) noexcept override
    {
        *iid = m_events;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) noexcept override
    {
        *container = this;
        return S_OK;
    }
    // Like a real source, asks the sink for the event interface itself.
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) noexcept override
    {
        CComPtr<IDispatch> events;
        if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(&events))))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = m_nextCookie++;
        m_sinks.emplace_back(*cookie, events);
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) noexcept override
    {
        // Logged before the lookup, so an unknown or repeated cookie shows up in Unadvised() too.
        m_unadvised.push_back(cookie);
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it)
            if (it->first == cookie)
            {
                m_sinks.erase(it);
                return S_OK;
            }
        return CONNECT_E_NOCONNECTION;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) noexcept override { return E_NOTIMPL; }

private:
    IID m_events;
    // The first sink gets 41, the next 42; before any Advise LastCookie() gives 40.
    DWORD m_nextCookie = 41;
    std::vector<std::pair<DWORD, CComPtr<IDispatch>>> m_sinks;
    std::vector<DWORD> m_unadvised;
};

#pragma once
// The recorder's sink on the real object. The real object holds it, so it points back at
// its recorder without a reference; the recorder cuts that link before it goes.
#include <oaidl.h>

namespace recorder {

class Recorder;

class EventRelay final : public IDispatch
{
public:
    explicit EventRelay(Recorder& owner) noexcept;
    EventRelay(const EventRelay&) = delete;
    EventRelay& operator=(const EventRelay&) = delete;

    void Detach() noexcept { m_owner = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override;
    STDMETHODIMP_(ULONG) AddRef() noexcept override;
    STDMETHODIMP_(ULONG) Release() noexcept override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArg) noexcept override;

private:
    ~EventRelay();

    LONG m_refs = 1;
    Recorder* m_owner;
};

} // namespace recorder

#pragma once
// An event sink for _IQuorlCtrlEvents that records every call with its arguments, and can
// be told to misbehave (fail, disconnect itself, release the source) while it is called.
#include "classlib/ComPtr.h"

#include <oaidl.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RecordedEvent
{
    DISPID id = 0;
    std::vector<VARTYPE> types;       // in declaration order
    std::optional<std::wstring> text; // the first (BSTR) argument; none when null
    std::vector<long> numbers;        // the other arguments, in declaration order
    DWORD thread = 0;                 // the thread the event came on
};

class EventRecorder final : public IDispatch
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override;
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() noexcept override { return --m_refs; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArg) noexcept override;

    std::vector<RecordedEvent> events;
    // Runs inside Invoke after the event has been recorded.
    std::function<void()> onEvent;
    HRESULT answer = S_OK;
    // Clears its arguments in place, as a careless sink might.
    bool clobberArguments = false;
    ULONG m_refs = 1; // lives on the test's stack; the count only shows leaks
};

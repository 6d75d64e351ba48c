#include "EventRecorder.h"
#include "VemraQuorl.h"

STDMETHODIMP EventRecorder::QueryInterface(REFIID iid, void** object) noexcept
{
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID__IQuorlCtrlEvents)
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP EventRecorder::GetTypeInfoCount(UINT* count) noexcept
{
    *count = 0;
    return S_OK;
}

STDMETHODIMP EventRecorder::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) noexcept
{
    RecordedEvent event;
    event.id = id;
    event.thread = ::GetCurrentThreadId();
    for (UINT i = params->cArgs; i-- > 0;)
    {
        const VARIANT& arg = params->rgvarg[i];
        event.types.push_back(arg.vt);
        if (arg.vt == VT_BSTR && arg.bstrVal)
            event.text = std::wstring(arg.bstrVal, ::SysStringLen(arg.bstrVal));
        else if (arg.vt == VT_I4)
            event.numbers.push_back(arg.lVal);
        else if (arg.vt == VT_I2)
            event.numbers.push_back(arg.iVal);
    }
    events.push_back(std::move(event));
    if (clobberArguments)
        for (UINT i = 0; i < params->cArgs; ++i)
            ::VariantClear(&params->rgvarg[i]);
    if (onEvent)
        onEvent();
    return answer;
}

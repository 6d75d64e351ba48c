#pragma once
// The recorder's sink on the real object. The real object holds it, so it points back at
// its recorder without a reference; the recorder cuts that link before it goes.
#include "classlib/ComObject.h"
#include "comserver/ModuleLock.h"

#include "VemraQuorl.h"

#include <oaidl.h>

namespace recorder
{

class Recorder;

class EventRelay final : public ComObject<EventRelay, ComRefs::Counted, IDispatch, ComDispatchAs<_IQuorlCtrlEvents>>
{
public:
    void Detach() noexcept { m_owner = nullptr; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArg) noexcept override;

private:
    friend ComObject;

    explicit EventRelay(Recorder& owner) noexcept : m_owner(&owner) {}
    ~EventRelay() = default;

    comserver::ModuleReference m_module;
    Recorder* m_owner;
};

} // namespace recorder

#include "FakeReal.h"
#include "component/QuorlMethods.h"

namespace
{

HRESULT STDMETHODCALLTYPE FakeQueryInterface(FakeReal* self, REFIID iid, void** out)
{
    if (iid == IID_IConnectionPointContainer && self->events)
        return self->events->QueryInterface(iid, out);
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IQuorlCtrl)
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ++self->refs;
    *out = self;
    return S_OK;
}
ULONG STDMETHODCALLTYPE FakeAddRef(FakeReal* self)
{
    return ++self->refs;
}
ULONG STDMETHODCALLTYPE FakeRelease(FakeReal* self)
{
    return --self->refs;
}
HRESULT STDMETHODCALLTYPE NotCalled(FakeReal*)
{
    return E_UNEXPECTED;
}

} // namespace

std::vector<const void*> FakeVtable(std::initializer_list<std::pair<unsigned, const void*>> methods)
{
    std::vector<const void*> vtable(quorl::kCtrlSlots, reinterpret_cast<const void*>(&NotCalled));
    vtable[0] = reinterpret_cast<const void*>(&FakeQueryInterface);
    vtable[1] = reinterpret_cast<const void*>(&FakeAddRef);
    vtable[2] = reinterpret_cast<const void*>(&FakeRelease);
    // Goes last, so a given method replaces any default; its slot must be below kCtrlSlots.
    for (const auto& [slot, method] : methods)
        vtable[slot] = method;
    return vtable;
}

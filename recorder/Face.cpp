// The recorder's IQuorlCtrl vtable, made from QUORL_CTRL_METHODS. The slots the programs
// call go to member functions of Recorder, checked against the interface's own signatures
// at compile time; the reserved slots go to forwarding thunks (ForwardThunks.cpp) that jump
// to the real object's same slot with the caller's arguments untouched.
#include "recorder/Face.h"
#include "recorder/Recorder.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace recorder
{

namespace
{

Recorder& Owner(IQuorlCtrl* self) noexcept
{
    return *reinterpret_cast<RecorderFace*>(self)->owner;
}

HRESULT STDMETHODCALLTYPE FaceQueryInterface(IQuorlCtrl* self, REFIID iid, void** out) noexcept
{
    return Owner(self).QueryInterface(iid, out);
}
ULONG STDMETHODCALLTYPE FaceAddRef(IQuorlCtrl* self) noexcept
{
    return Owner(self).AddRef();
}
ULONG STDMETHODCALLTYPE FaceRelease(IQuorlCtrl* self) noexcept
{
    return Owner(self).Release();
}

// The vtable entry for a Recorder member function, called with the face as `this`.
template <auto Member> struct Slot;
template <class... A, HRESULT (Recorder::*Member)(A...) noexcept> struct Slot<Member>
{
    template <class Interface> using MethodOf = HRESULT (STDMETHODCALLTYPE Interface::*)(A...);

    static HRESULT STDMETHODCALLTYPE Call(IQuorlCtrl* self, A... args) noexcept
    {
        return (Owner(self).*Member)(args...);
    }
};

template <class Interface, auto InterfaceMethod, auto Member> const void* Entry() noexcept
{
    using S = Slot<Member>;
    static_assert(std::is_same_v<decltype(InterfaceMethod), typename S::template MethodOf<Interface>>,
                  "the member's parameters differ from the interface method's");
    return reinterpret_cast<const void*>(&S::Call);
}

} // namespace

#define QUORL_SLOT(Interface, name) Entry<Interface, &Interface::name, &Recorder::name>(),
#define QUORL_CALLED_SLOT(slot, name, ...) QUORL_SLOT(IQuorlCtrl, name)
#define QUORL_FORWARDED_SLOT(slot, name) reinterpret_cast<const void*>(&recorder_forward_##slot),

const void* const* FaceVtable() noexcept
{
    // IQuorlCtrl's methods in the table's order, which puts each at its slot.
    static const void* const vtable[] = {
        reinterpret_cast<const void*>(&FaceQueryInterface), reinterpret_cast<const void*>(&FaceAddRef),
        reinterpret_cast<const void*>(&FaceRelease),
        QUORL_SLOT(IDispatch, GetTypeInfoCount) QUORL_SLOT(IDispatch, GetTypeInfo) QUORL_SLOT(IDispatch, GetIDsOfNames)
            QUORL_SLOT(IDispatch, Invoke) QUORL_CTRL_METHODS(QUORL_CALLED_SLOT, QUORL_FORWARDED_SLOT)};
    static_assert(std::size(vtable) == quorl::kCtrlSlots);
    return vtable;
}

#undef QUORL_SLOT
#undef QUORL_CALLED_SLOT
#undef QUORL_FORWARDED_SLOT

} // namespace recorder

// Called by every forwarding thunk before it jumps: journals the slot and returns the real
// object that the thunk passes on as `this`.
extern "C" IQuorlCtrl* recorder_forward_slot(recorder::RecorderFace* face, unsigned slot) noexcept
{
    return face->owner->OnForwardedSlot(slot);
}

// The recorder's IQuorlCtrl vtable. The slots the programs call go to member functions of
// Recorder, checked against the interface's own signatures at compile time; the other
// slots go to forwarding thunks (ForwardThunks.cpp) that jump to the real object's same
// slot with the caller's arguments untouched.
#include "recorder/Face.h"
#include "recorder/Recorder.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace recorder {

namespace {

Recorder& Owner(IQuorlCtrl* self) noexcept
{
    return *reinterpret_cast<RecorderFace*>(self)->owner;
}

HRESULT STDMETHODCALLTYPE FaceQueryInterface(IQuorlCtrl* self, REFIID iid, void** out) noexcept
{
    return Owner(self).QueryInterface(iid, out);
}
ULONG STDMETHODCALLTYPE FaceAddRef(IQuorlCtrl* self) noexcept { return Owner(self).AddRef(); }
ULONG STDMETHODCALLTYPE FaceRelease(IQuorlCtrl* self) noexcept { return Owner(self).Release(); }

// The vtable entry for a Recorder member function, called with the face as `this`.
template <auto Member>
struct Slot;
template <class... A, HRESULT (Recorder::*Member)(A...) noexcept>
struct Slot<Member>
{
    template <class Interface>
    using MethodOf = HRESULT (STDMETHODCALLTYPE Interface::*)(A...);

    static HRESULT STDMETHODCALLTYPE Call(IQuorlCtrl* self, A... args) noexcept
    {
        return (Owner(self).*Member)(args...);
    }
};

template <class Interface, auto InterfaceMethod, auto Member>
const void* Entry() noexcept
{
    using S = Slot<Member>;
    static_assert(std::is_same_v<decltype(InterfaceMethod), typename S::template MethodOf<Interface>>,
                  "the member's parameters differ from the interface method's");
    return reinterpret_cast<const void*>(&S::Call);
}

} // namespace

#define QUORL_SLOT(Interface, name) Entry<Interface, &Interface::name, &Recorder::name>()
#define QUORL_FORWARD(slot) reinterpret_cast<const void*>(&recorder_forward_##slot)

const void* const* FaceVtable() noexcept
{
    static const void* const vtable[] = {
        reinterpret_cast<const void*>(&FaceQueryInterface),
        reinterpret_cast<const void*>(&FaceAddRef),
        reinterpret_cast<const void*>(&FaceRelease),
        QUORL_SLOT(IDispatch, GetTypeInfoCount),
        QUORL_SLOT(IDispatch, GetTypeInfo),
        QUORL_SLOT(IDispatch, GetIDsOfNames),
        QUORL_SLOT(IDispatch, Invoke),
        QUORL_SLOT(IQuorlCtrl, OpenDevice),
        QUORL_SLOT(IQuorlCtrl, CloseDevice),
        QUORL_SLOT(IQuorlCtrl, StartGetFeature),
        QUORL_SLOT(IQuorlCtrl, StopGetFeature),
        QUORL_SLOT(IQuorlCtrl, StartGetTemplate),
        QUORL_SLOT(IQuorlCtrl, StopGetTemplate),
        QUORL_SLOT(IQuorlCtrl, GetSerialNumber),
        QUORL_FORWARD(14),
        QUORL_SLOT(IQuorlCtrl, GetDeviceCode),
        QUORL_SLOT(IQuorlCtrl, GetPid),
        QUORL_SLOT(IQuorlCtrl, GetVid),
        QUORL_SLOT(IQuorlCtrl, QueryDeviceValue1),
        QUORL_SLOT(IQuorlCtrl, QueryDeviceValue2),
        QUORL_SLOT(IQuorlCtrl, AutoSelectDevice),
        QUORL_SLOT(IQuorlCtrl, EnumDevices),
        QUORL_SLOT(IQuorlCtrl, SelectDevice),
        QUORL_SLOT(IQuorlCtrl, GetSensorCount),
        QUORL_SLOT(IQuorlCtrl, SetSensorIndex),
        QUORL_SLOT(IQuorlCtrl, GetDeviceName),
        QUORL_SLOT(IQuorlCtrl, InitDevice),
        QUORL_SLOT(IQuorlCtrl, UninitDevice),
        QUORL_FORWARD(28),
        QUORL_FORWARD(29),
        QUORL_FORWARD(30),
        QUORL_FORWARD(31),
        QUORL_FORWARD(32),
        QUORL_FORWARD(33),
        QUORL_FORWARD(34),
        QUORL_SLOT(IQuorlCtrl, GetDeviceId),
        QUORL_FORWARD(36),
        QUORL_SLOT(IQuorlCtrl, MatchTemplate),
        QUORL_FORWARD(38),
        QUORL_FORWARD(39),
        QUORL_FORWARD(40),
        QUORL_SLOT(IQuorlCtrl, OpenDeviceEx),
        QUORL_SLOT(IQuorlCtrl, CloseDeviceEx),
    };
    static_assert(std::size(vtable) == kFaceSlots);
    return vtable;
}

#undef QUORL_SLOT
#undef QUORL_FORWARD

} // namespace recorder

// Called by every forwarding thunk before it jumps: journals the slot and returns the real
// object that the thunk passes on as `this`.
extern "C" IQuorlCtrl* recorder_forward_slot(recorder::RecorderFace* face, unsigned slot) noexcept
{
    return face->owner->OnForwardedSlot(slot);
}

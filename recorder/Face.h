#pragma once
// The recorder's IQuorlCtrl vtable and the thunks of the slots it forwards untouched.
#include "recorder/Recorder.h"

#include <cstddef>

namespace recorder {

// IUnknown (3), IDispatch (4) and the component's 36 methods.
constexpr size_t kFaceSlots = 43;
// The vtable slot of the component's method with dispatch id n (from 1).
constexpr unsigned SlotOfMethod(unsigned n) { return 6 + n; }

const void* const* FaceVtable() noexcept;

// The thunks read the owner and the real object at these offsets.
static_assert(offsetof(RecorderFace, owner) == sizeof(void*));
static_assert(offsetof(RecorderFace, real) == 2 * sizeof(void*));

} // namespace recorder

// Forwarding thunks (ForwardThunks.cpp), one per slot that no program calls. Their names are
// fixed by asm labels so that the assembly needs no decoration per architecture.
#define QUORL_DECLARE_FORWARD(slot) extern "C" void recorder_forward_##slot() asm("recorder_forward_" #slot);
QUORL_DECLARE_FORWARD(14)
QUORL_DECLARE_FORWARD(28)
QUORL_DECLARE_FORWARD(29)
QUORL_DECLARE_FORWARD(30)
QUORL_DECLARE_FORWARD(31)
QUORL_DECLARE_FORWARD(32)
QUORL_DECLARE_FORWARD(33)
QUORL_DECLARE_FORWARD(34)
QUORL_DECLARE_FORWARD(36)
QUORL_DECLARE_FORWARD(38)
QUORL_DECLARE_FORWARD(39)
QUORL_DECLARE_FORWARD(40)
#undef QUORL_DECLARE_FORWARD

extern "C" IQuorlCtrl* recorder_forward_slot(recorder::RecorderFace* face, unsigned slot) noexcept
    asm("recorder_forward_slot");

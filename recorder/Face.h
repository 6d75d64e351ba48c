#pragma once
// The recorder's IQuorlCtrl vtable and the thunks of the slots it forwards untouched, both
// made from QUORL_CTRL_METHODS.
#include "recorder/Recorder.h"
#include "component/QuorlMethods.h"

#include <cstddef>

namespace recorder
{

const void* const* FaceVtable() noexcept;

// The thunks read the owner and the real object at these offsets.
static_assert(offsetof(RecorderFace, owner) == sizeof(void*));
static_assert(offsetof(RecorderFace, real) == 2 * sizeof(void*));

} // namespace recorder

// Forwarding thunks (ForwardThunks.cpp), one per reserved slot. Their names are fixed by asm
// labels so that the assembly needs no decoration per architecture.
#define QUORL_DECLARE_FORWARD(slot, name) extern "C" void recorder_forward_##slot() asm("recorder_forward_" #slot);
#define QUORL_NOT_FORWARDED(...)
QUORL_CTRL_METHODS(QUORL_NOT_FORWARDED, QUORL_DECLARE_FORWARD)
#undef QUORL_DECLARE_FORWARD
#undef QUORL_NOT_FORWARDED

extern "C" IQuorlCtrl* recorder_forward_slot(recorder::RecorderFace* face, unsigned slot) noexcept
    asm("recorder_forward_slot");

// Forwarding thunks for the vtable slots whose parameters we do not know. Each one asks
// recorder_forward_slot (which journals the call) for the real object, puts it in place of
// `this` and jumps to the real object's same slot: the callee then sees the caller's
// arguments and stack exactly, and returns straight to the caller. A function with a
// guessed signature would instead pop the wrong number of bytes off a 32-bit caller's stack.
#include "recorder/Face.h"

#if defined(__x86_64__)
// Windows x64: `this` in rcx, then rdx, r8, r9 (or xmm1-3 for floating-point values), the
// rest on the stack above the caller's 32-byte home area. The registers are kept in the
// home area and the frame across the journaling call, which may use all of them.
// The unwind data ends after the `addq` that gives the frame back: an x64 epilogue may only
// end in `ret` or a direct jump, so the unwinder would take the moves and the indirect jump
// after it for the body and undo the frame a second time. Past the range, with the stack as
// the caller left it, the unwinder treats the thunk as a leaf function, which it then is.
asm(R"(
    .macro QUORL_FORWARD slot
    .text
    .globl recorder_forward_\slot
    .def recorder_forward_\slot; .scl 2; .type 32; .endef
    .seh_proc recorder_forward_\slot
recorder_forward_\slot:
    movq %rcx, 8(%rsp)
    movq %rdx, 16(%rsp)
    movq %r8, 24(%rsp)
    movq %r9, 32(%rsp)
    subq $0x68, %rsp
    .seh_stackalloc 0x68
    .seh_endprologue
    movdqa %xmm0, 0x20(%rsp)
    movdqa %xmm1, 0x30(%rsp)
    movdqa %xmm2, 0x40(%rsp)
    movdqa %xmm3, 0x50(%rsp)
    movl $\slot, %edx
    call recorder_forward_slot
    movdqa 0x20(%rsp), %xmm0
    movdqa 0x30(%rsp), %xmm1
    movdqa 0x40(%rsp), %xmm2
    movdqa 0x50(%rsp), %xmm3
    addq $0x68, %rsp
    .seh_endproc
    movq %rax, %rcx
    movq 16(%rsp), %rdx
    movq 24(%rsp), %r8
    movq 32(%rsp), %r9
    movq (%rcx), %rax
    jmp *(\slot * 8)(%rax)
    .endm
)");
#elif defined(__i386__)
// 32-bit stdcall: every argument on the stack, `this` first at 4(%esp); eax, ecx and edx
// are free. The callee pops the arguments, so nothing of ours may stay on the stack.
asm(R"(
    .macro QUORL_FORWARD slot
    .text
    .globl recorder_forward_\slot
    .def recorder_forward_\slot; .scl 2; .type 32; .endef
recorder_forward_\slot:
    pushl $\slot
    pushl 8(%esp)
    call recorder_forward_slot
    addl $8, %esp
    movl %eax, 4(%esp)
    movl (%eax), %ecx
    jmp *(\slot * 4)(%ecx)
    .endm
)");
#else
#error "forwarding thunks exist for x86_64 and i386 only"
#endif

// One thunk per reserved slot of QUORL_CTRL_METHODS.
#define QUORL_THUNK(slot, name) "QUORL_FORWARD " #slot "\n"
#define QUORL_NO_THUNK(...)
asm(QUORL_CTRL_METHODS(QUORL_NO_THUNK, QUORL_THUNK));
#undef QUORL_THUNK
#undef QUORL_NO_THUNK

// The slots no program calls: forwarded untouched to the real object's same slot (this
// build's thunk; the 32-bit one is built only), journaled and recorded.
#include "FakeReal.h"
#include "RecorderFixture.h"
#include "component/QuorlMethods.h"
#include "recorder/Face.h"

#include <cstring>

namespace
{

// The slots of the reserved methods in IQuorlCtrl's vtable and their names, from the method
// table that the IDL is checked against.
const std::vector<std::pair<unsigned, std::string>> kForwarded = [] {
    std::vector<std::pair<unsigned, std::string>> slots;
    for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
        if (method.reserved)
            slots.emplace_back(method.slot, method.name);
    return slots;
}();

void* SlotOf(IUnknown* object, unsigned slot)
{
    return (*reinterpret_cast<void***>(object))[slot];
}

// The real object's reserved slots take parameters of every kind the ABI passes
// differently: integer and floating-point registers and the stack.
struct Received
{
    FakeReal* self = nullptr;
    int a = 0;
    double b = 0;
    long long c = 0;
    float d = 0;
    int e = 0;
    double f = 0;
    const char* g = nullptr;
    double h = 0;
} g_received;

HRESULT STDMETHODCALLTYPE Mixed(FakeReal* self, int a, double b, long long c, float d, int e, double f, const char* g,
                                double h)
{
    g_received = {self, a, b, c, d, e, f, g, h};
    return 0x12345678;
}
HRESULT STDMETHODCALLTYPE OneDouble(FakeReal* self, double value)
{
    g_received = {};
    g_received.self = self;
    g_received.b = value;
    return 0x0BADF00D;
}

using MixedCall = HRESULT(STDMETHODCALLTYPE*)(IQuorlCtrl*, int, double, long long, float, int, double, const char*,
                                              double);
using OneDoubleCall = HRESULT(STDMETHODCALLTYPE*)(IQuorlCtrl*, double);

} // namespace

TEST_F(RecorderTest, ReservedSlotsReachTheRealObjectAndAreJournaledAndRecorded)
{
    ASSERT_EQ(kForwarded.size(), 12u);
    Wrap();
    std::vector<std::string> names;
    std::vector<std::string> script;
    for (const auto& [slot, name] : kForwarded)
    {
        using Reserved = HRESULT(STDMETHODCALLTYPE*)(IQuorlCtrl*);
        EXPECT_EQ(reinterpret_cast<Reserved>(SlotOf(rec, slot))(rec), S_OK) << name;
        names.push_back(name);
        script.push_back("call " + name);
    }
    EXPECT_EQ(LinesAfter(JournalLines(), "Created"), names);
    EXPECT_EQ(LinesAfter(RecorderJournal(), "Created"), names);
    EXPECT_EQ(LinesStarting(ScriptLines(), "call"), script);
}

TEST_F(RecorderTest, AForwardedSlotGetsTheCallersArgumentsAndReturnsItsOwnResult)
{
    const std::vector<const void*> vtable =
        FakeVtable({{14, reinterpret_cast<const void*>(&Mixed)}, {36, reinterpret_cast<const void*>(&OneDouble)}});
    FakeReal fake{vtable.data()};
    ASSERT_EQ(recorder::Recorder::Create(reinterpret_cast<IQuorlCtrl*>(&fake), m_options, IID_IQuorlCtrl,
                                         reinterpret_cast<void**>(&rec)),
              S_OK);
    const char text[] = "stack argument";
    volatile double canary = 6.5;
    for (int round = 0; round < 3; ++round)
    {
        const HRESULT hr = reinterpret_cast<MixedCall>(SlotOf(rec, 14))(rec, 7 + round, 2.5, -(3LL << 40), 1.25f, -9,
                                                                        -0.125, text, 1e300);
        EXPECT_EQ(hr, static_cast<HRESULT>(0x12345678));
        EXPECT_EQ(g_received.self, &fake);
        EXPECT_EQ(g_received.a, 7 + round);
        EXPECT_EQ(g_received.b, 2.5);
        EXPECT_EQ(g_received.c, -(3LL << 40));
        EXPECT_EQ(g_received.d, 1.25f);
        EXPECT_EQ(g_received.e, -9);
        EXPECT_EQ(g_received.f, -0.125);
        EXPECT_EQ(g_received.g, text);
        EXPECT_EQ(g_received.h, 1e300);
    }
    EXPECT_EQ(reinterpret_cast<OneDoubleCall>(SlotOf(rec, 36))(rec, 3.75), static_cast<HRESULT>(0x0BADF00D));
    EXPECT_EQ(g_received.self, &fake);
    EXPECT_EQ(g_received.b, 3.75);
    EXPECT_EQ(canary, 6.5);
    EXPECT_EQ(LinesAfter(RecorderJournal(), "Created"),
              (std::vector<std::string>{"Reserved08", "Reserved08", "Reserved08", "Reserved30"}));
    rec.Release();
    EXPECT_EQ(fake.refs, 1);
}

#if defined(__x86_64__)
// Unwinding from any instruction of a forwarding thunk (a debugger, profiler or crash report
// stopped there) must find the thunk's caller: the thunk is run one instruction at a time
// and, at each, a copy of the context is unwound by one frame with the thunk's function
// table entry, or as a leaf function where it has none.
namespace
{

// Calls target(self) with the trap flag set, so that the first instruction stepped is the
// target's own.
extern "C" HRESULT unwind_probe_call(IQuorlCtrl* self, const void* target) asm("unwind_probe_call");
asm(R"(
    .text
    .globl unwind_probe_call
    .def unwind_probe_call; .scl 2; .type 32; .endef
    .seh_proc unwind_probe_call
unwind_probe_call:
    subq $0x28, %rsp
    .seh_stackalloc 0x28
    .seh_endprologue
    pushfq
    orq $0x100, (%rsp)
    popfq
    call *%rdx
    addq $0x28, %rsp
    ret
    .seh_endproc
)");

constexpr DWORD kTrapFlag = 0x100;

struct Stepping
{
    DWORD64 thunk = 0;              // the thunk's first instruction
    DWORD64 journaling = 0;         // recorder_forward_slot, stepped over
    DWORD64 target = 0;             // the real object's method: stepping ends there
    DWORD64 guard = 0;              // a page no code may run in: the journaling call returns into it
    DWORD64 resumeAt = 0;           // where the journaling call returns to in the thunk
    DWORD64 caller = 0;             // the return address the call into the thunk pushed
    DWORD64 callerRsp = 0;          // the stack pointer after returning there
    std::vector<DWORD64> stepped;   // every instruction stepped in the thunk
    std::vector<std::string> wrong; // the instructions from which unwinding went astray
} g_stepping;

LONG CALLBACK StepThroughThunk(EXCEPTION_POINTERS* info)
{
    Stepping& s = g_stepping;
    CONTEXT& context = *info->ContextRecord;
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (code == EXCEPTION_ACCESS_VIOLATION && context.Rip == s.guard)
    {
        context.Rip = s.resumeAt;
        context.EFlags |= kTrapFlag;
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (code != EXCEPTION_SINGLE_STEP)
        return EXCEPTION_CONTINUE_SEARCH;
    context.EFlags &= ~kTrapFlag;
    if (context.Rip == s.target)
        return EXCEPTION_CONTINUE_EXECUTION;
    if (context.Rip == s.journaling)
    {
        s.resumeAt = *reinterpret_cast<DWORD64*>(context.Rsp);
        *reinterpret_cast<DWORD64*>(context.Rsp) = s.guard;
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (s.stepped.empty())
    {
        s.caller = *reinterpret_cast<DWORD64*>(context.Rsp);
        s.callerRsp = context.Rsp + 8;
    }
    s.stepped.push_back(context.Rip);
    CONTEXT unwound = context;
    DWORD64 base = 0;
    if (PRUNTIME_FUNCTION entry = ::RtlLookupFunctionEntry(unwound.Rip, &base, nullptr))
    {
        void* handlerData = nullptr;
        DWORD64 frame = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, unwound.Rip, entry, &unwound, &handlerData, &frame, nullptr);
    }
    else
    {
        unwound.Rip = *reinterpret_cast<DWORD64*>(unwound.Rsp);
        unwound.Rsp += 8;
    }
    if (unwound.Rip != s.caller || unwound.Rsp != s.callerRsp)
        s.wrong.push_back("thunk+" + std::to_string(context.Rip - s.thunk));
    context.EFlags |= kTrapFlag;
    return EXCEPTION_CONTINUE_EXECUTION;
}

HRESULT STDMETHODCALLTYPE UnwindTarget(FakeReal*)
{
    return 0x0C0FFEE0;
}

} // namespace

TEST_F(RecorderTest, UnwindingFromEveryInstructionOfAThunkReachesItsCaller)
{
    const std::vector<const void*> vtable = FakeVtable({{14, reinterpret_cast<const void*>(&UnwindTarget)}});
    FakeReal fake{vtable.data()};
    ASSERT_EQ(recorder::Recorder::Create(reinterpret_cast<IQuorlCtrl*>(&fake), m_options, IID_IQuorlCtrl,
                                         reinterpret_cast<void**>(&rec)),
              S_OK);
    void* guard = ::VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(guard, nullptr);
    g_stepping = {};
    g_stepping.thunk = reinterpret_cast<DWORD64>(SlotOf(rec, 14));
    g_stepping.journaling = reinterpret_cast<DWORD64>(&recorder_forward_slot);
    g_stepping.target = reinterpret_cast<DWORD64>(&UnwindTarget);
    g_stepping.guard = reinterpret_cast<DWORD64>(guard);
    void* handler = ::AddVectoredExceptionHandler(1, &StepThroughThunk);
    const HRESULT hr = unwind_probe_call(rec, SlotOf(rec, 14));
    ::RemoveVectoredExceptionHandler(handler);
    ::VirtualFree(guard, 0, MEM_RELEASE);

    EXPECT_EQ(hr, static_cast<HRESULT>(0x0C0FFEE0));
    ASSERT_FALSE(g_stepping.stepped.empty());
    EXPECT_EQ(g_stepping.stepped.front(), g_stepping.thunk);
    // The whole thunk was stepped: before and after the journaling call, up to the jump.
    EXPECT_NE(g_stepping.resumeAt, 0u);
    EXPECT_GE(g_stepping.stepped.size(), 15u);
    EXPECT_EQ(g_stepping.wrong, std::vector<std::string>{});
    EXPECT_EQ(LinesAfter(RecorderJournal(), "Created"), std::vector<std::string>{"Reserved08"});
}
#endif

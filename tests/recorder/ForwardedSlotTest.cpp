// The slots no program calls: forwarded untouched to the real object's same slot (this
// build's thunk; the 32-bit one is built only), journaled and recorded.
#include "RecorderFixture.h"
#include "component/QuorlMethods.h"

#include <cstring>

namespace {

// The slots of the reserved methods in IQuorlCtrl's vtable and their names, from the method
// table that the IDL is checked against.
const std::vector<std::pair<unsigned, std::string>> kForwarded = [] {
    std::vector<std::pair<unsigned, std::string>> slots;
    for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
        if (method.answer == quorl::Answer::Unknown)
            slots.emplace_back(method.slot, method.name);
    return slots;
}();

void* SlotOf(IUnknown* object, unsigned slot)
{
    return (*reinterpret_cast<void***>(object))[slot];
}

// A real object whose reserved slots take parameters of every kind the ABI passes
// differently: integer and floating-point registers and the stack.
struct FakeReal
{
    const void* const* vtable;
    LONG refs = 1;
};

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

HRESULT STDMETHODCALLTYPE FakeQueryInterface(FakeReal* self, REFIID iid, void** out)
{
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IQuorlCtrl) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ++self->refs;
    *out = self;
    return S_OK;
}
ULONG STDMETHODCALLTYPE FakeAddRef(FakeReal* self) { return ++self->refs; }
ULONG STDMETHODCALLTYPE FakeRelease(FakeReal* self) { return --self->refs; }
HRESULT STDMETHODCALLTYPE Mixed(FakeReal* self, int a, double b, long long c, float d, int e, double f,
                                const char* g, double h)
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
HRESULT STDMETHODCALLTYPE NotCalled(FakeReal*) { return E_UNEXPECTED; }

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
    for (const auto& [slot, name] : kForwarded) {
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
    std::vector<const void*> vtable(43, reinterpret_cast<const void*>(&NotCalled));
    vtable[0] = reinterpret_cast<const void*>(&FakeQueryInterface);
    vtable[1] = reinterpret_cast<const void*>(&FakeAddRef);
    vtable[2] = reinterpret_cast<const void*>(&FakeRelease);
    vtable[14] = reinterpret_cast<const void*>(&Mixed);
    vtable[36] = reinterpret_cast<const void*>(&OneDouble);
    FakeReal fake{vtable.data()};
    ASSERT_EQ(recorder::Recorder::Create(reinterpret_cast<IQuorlCtrl*>(&fake), m_options, IID_IQuorlCtrl,
                                         reinterpret_cast<void**>(&rec)),
              S_OK);
    const char text[] = "stack argument";
    volatile double canary = 6.5;
    for (int round = 0; round < 3; ++round) {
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

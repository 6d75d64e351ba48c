// The dispatch event sink against a fake event source and a type library of the test's own
// (embedded in this program and registered when it starts).
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "SinkTestEvents.h"
#include "tests/harness/CallLog.h"
#include "classlib/DispEventSink.h"
#include "tests/classlib/DebugOutput.h"
#include "tests/classlib/FakeEventSource.h"

namespace
{
// Registers the type library embedded in this program, as the sink finds it in the registry.
class RegisteredTestLibrary : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_HRESULT_SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        wchar_t path[MAX_PATH] = {};
        ASSERT_GT(::GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
        CComPtr<ITypeLib> lib;
        ASSERT_HRESULT_SUCCEEDED(::LoadTypeLib(path, &lib));
        TLIBATTR* attr = nullptr;
        ASSERT_HRESULT_SUCCEEDED(lib->GetLibAttr(&attr));
        const bool identity =
            IsEqualGUID(attr->guid, LIBID_SinkTestLib) && attr->wMajorVerNum == 2 && attr->wMinorVerNum == 3;
        lib->ReleaseTLibAttr(attr);
        ASSERT_TRUE(identity) << "the embedded type library does not carry its declared identifier";
        ASSERT_HRESULT_SUCCEEDED(::RegisterTypeLib(lib, path, nullptr));
    }
    void TearDown() override { ::CoUninitialize(); }
};
// GoogleTest takes ownership of the environment and deletes it. The variable exists only to make
// this call run during static initialisation, before the tests start.
const auto* const g_registration = ::testing::AddGlobalTestEnvironment(new RegisteredTestLibrary);

// Event arguments in declared order. Owns the values and the targets of by-reference ones.
class Args
{
public:
    Args& Str(const wchar_t* text)
    {
        return Add(VT_BSTR, [&](VARIANT& v) { V_BSTR(&v) = text ? ::SysAllocString(text) : nullptr; });
    }
    Args& I4(long n)
    {
        return Add(VT_I4, [&](VARIANT& v) { V_I4(&v) = n; });
    }
    Args& I2(short n)
    {
        return Add(VT_I2, [&](VARIANT& v) { V_I2(&v) = n; });
    }
    Args& UI2(unsigned short n)
    {
        return Add(VT_UI2, [&](VARIANT& v) { V_UI2(&v) = n; });
    }
    Args& UI4(unsigned long n)
    {
        return Add(VT_UI4, [&](VARIANT& v) { V_UI4(&v) = n; });
    }
    Args& R8(double n)
    {
        return Add(VT_R8, [&](VARIANT& v) { V_R8(&v) = n; });
    }
    Args& Bool(bool b)
    {
        return Add(VT_BOOL, [&](VARIANT& v) { V_BOOL(&v) = b ? VARIANT_TRUE : VARIANT_FALSE; });
    }

    // Turns the last argument into a reference to its value.
    Args& ByRef()
    {
        VARIANT& value = m_targets.emplace_back(std::move(m_values.back())).v;
        VARIANT& ref = m_values.back().v;
        V_VT(&ref) = VT_BYREF | V_VT(&value);
        V_BYREF(&ref) = &V_I4(&value); // every scalar member starts at the union's address
        return *this;
    }

    // Copies the VARIANT structures only. Strings and by-reference targets still belong to this
    // object, so the result is usable only while it lives and must not be cleared by the receiver.
    std::vector<VARIANT> Raw() const
    {
        std::vector<VARIANT> raw;
        for (const auto& v : m_values)
            raw.push_back(v.v);
        return raw;
    }

private:
    template <class Set> Args& Add(VARTYPE vt, Set set)
    {
        VARIANT& v = m_values.emplace_back().v;
        V_VT(&v) = vt;
        set(v);
        return *this;
    }

    std::deque<dispsink::Variant> m_values;
    std::deque<dispsink::Variant> m_targets; // a deque keeps the referenced addresses stable
};

// The sink's owner: every handler notes its call.
class Recorder : public CallLog
{
public:
    // The parameter types matter here: the sink converts each argument to them, and the noted text
    // shows what arrived.
    HRESULT Swipe(BSTR image, long length, short width, short height, short step, short quality)
    {
        return Note(L"Swipe", image, length, width, height, step, quality);
    }
    HRESULT Mixed(double ratio, VARIANT_BOOL flag, unsigned short word, unsigned long dword, BSTR text)
    {
        return Note(L"Mixed", ratio, flag, word, dword, text);
    }
    HRESULT Nothing() { return Note(L"Nothing"); }
    // Takes 16 bits where the type library declares 32, so a value can suit the declaration and
    // still not fit the handler.
    HRESULT Narrowed(short value) { return Note(L"Narrowed", value); }
    // Bound to event 5, which the type library does not describe, so this is expected never to be
    // called.
    HRESULT Missing(long value) { return Note(L"Missing", value); }
    HRESULT Throws(long value)
    {
        // Noted before throwing, so the log proves that the handler was reached although the event
        // reports failure.
        Note(L"Throws", value);
        throw std::runtime_error("handler failure");
    }

    using Sink = CDispEventSink<Recorder>;
    static constexpr Sink::Entry kEvents[] = {
        Sink::Bind<&Recorder::Swipe>(1),    Sink::Bind<&Recorder::Mixed>(2),   Sink::Bind<&Recorder::Nothing>(3),
        Sink::Bind<&Recorder::Narrowed>(4), Sink::Bind<&Recorder::Missing>(5), Sink::Bind<&Recorder::Throws>(6),
    };
};

// Gives every test a new owner, source and connected sink. The sink is declared last and so
// destroyed first, while the source it must unadvise from and the owner it calls still exist.
class DispEventSinkTest : public ::testing::Test
{
protected:
    Recorder owner;
    FakeEventSource source{DIID__ISinkTestEvents};
    Recorder::Sink sink{owner, DIID__ISinkTestEvents, LIBID_SinkTestLib, 2, 3, Recorder::kEvents};

    void SetUp() override { ASSERT_HRESULT_SUCCEEDED(sink.Advise(source.Unknown())); }
};

struct FireCase
{
    const char* what;
    DISPID id;
    void (*args)(Args&);
    const wchar_t* call; // what the handler receives; nullptr: the event is dropped
};

const FireCase kFireCases[] = {
    {"declared types", 1, [](Args& a) { a.Str(L"A0B1").I4(4).I2(256).I2(360).I2(1).I2(0); },
     LR"(Swipe("A0B1",4,256,360,1,0))"},
    {"32-bit values where 16-bit ones are declared", 1, [](Args& a) { a.Str(L"").I4(9).I4(300).I4(-2).I4(3).I4(15); },
     LR"(Swipe("",9,300,-2,3,15))"},
    {"16-bit values read as signed", 1, [](Args& a) { a.Str(L"x").I4(-1).I2(-32768).I2(32767).I2(-1).I2(-15); },
     LR"(Swipe("x",-1,-32768,32767,-1,-15))"},
    {"numbers sent as text", 1, [](Args& a) { a.Str(L"FF").Str(L"12").Str(L"-5").Str(L"7").Str(L"2").Str(L"4"); },
     LR"(Swipe("FF",12,-5,7,2,4))"},
    {"numbers sent for text", 2, [](Args& a) { a.Str(L"3").I4(0).I4(7).Str(L"12").I4(5); },
     LR"(Mixed(3.000000,0,7,12,"5"))"},
    {"arguments by reference", 1,
     [](Args& a) { a.Str(L"CAFE").ByRef().I4(77).ByRef().I2(-3).ByRef().I2(1).I2(5).ByRef().I2(0); },
     LR"(Swipe("CAFE",77,-3,1,5,0))"},
    {"a null string stays null", 1, [](Args& a) { a.Str(nullptr).I4(0).I2(0).I2(0).I2(-1).I2(0); },
     LR"(Swipe(null,0,0,0,-1,0))"},
    {"a null string by reference stays null", 1, [](Args& a) { a.Str(nullptr).ByRef().I4(0).I2(0).I2(0).I2(-1).I2(0); },
     LR"(Swipe(null,0,0,0,-1,0))"},
    {"text beyond ASCII", 1, [](Args& a) { a.Str(L"\u6307\u7eb9").I4(2).I2(1).I2(1).I2(1).I2(0); },
     L"Swipe(\"\u6307\u7eb9\",2,1,1,1,0)"},
    {"unsigned, floating and boolean parameters", 2,
     [](Args& a) { a.R8(2.5).Bool(true).UI2(65535).UI4(4000000000UL).Str(L"t"); },
     LR"(Mixed(2.500000,-1,65535,4000000000,"t"))"},
    {"no parameters", 3, [](Args&) {}, L"Nothing()"},
    {"declared 32-bit, taken as 16-bit", 4, [](Args& a) { a.I4(-123); }, L"Narrowed(-123)"},
    {"value too large for the handler's 16 bits", 4, [](Args& a) { a.I4(70000); }, nullptr},
    {"value too large for a declared 16-bit parameter", 1,
     [](Args& a) { a.Str(L"").I4(1).I4(40000).I2(1).I2(1).I2(0); }, nullptr},
    {"text that is no number", 1, [](Args& a) { a.Str(L"").Str(L"abc").I2(1).I2(1).I2(1).I2(0); }, nullptr},
    {"too few arguments", 1, [](Args& a) { a.Str(L"").I4(1).I2(1).I2(1).I2(1); }, nullptr},
    {"too many arguments", 1, [](Args& a) { a.Str(L"").I4(1).I2(1).I2(1).I2(1).I2(0).I2(0); }, nullptr},
    {"arguments for an event without parameters", 3, [](Args& a) { a.I4(1); }, nullptr},
    {"event missing from the type library", 5, [](Args& a) { a.I4(1); }, nullptr},
};

TEST_F(DispEventSinkTest, ConvertsEachArgumentToTheHandlersTypeOrDropsTheEvent)
{
    for (const FireCase& c : kFireCases)
    {
        SCOPED_TRACE(c.what);
        // All rows share the fixture's owner, so calls noted for the former row must go first.
        owner.calls.clear();
        Args args;
        c.args(args);
        const HRESULT hr = source.Fire(c.id, args.Raw());
        if (c.call)
        {
            EXPECT_EQ(hr, S_OK);
            // Compares the whole log, so a second delivery of the same event fails too.
            EXPECT_EQ(owner.calls, std::vector<std::wstring>{c.call});
        }
        else
        {
            EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
            EXPECT_TRUE(owner.calls.empty()) << "dropped event reached its handler";
        }
    }
}

TEST_F(DispEventSinkTest, NamesTheArgumentThatCouldNotBeConverted)
{
    UINT argErr = 99;
    Args args;
    args.Str(L"").I4(1).I2(1).Str(L"tall").I2(1).I2(0); // height, the fourth of six
    EXPECT_EQ(source.Fire(1, args.Raw(), &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 2u) << "position in rgvarg, which holds the last argument first";
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(DispEventSinkTest, IgnoresEventsItHasNoHandlerFor)
{
    Args args;
    args.I4(1);
    // An event without a handler is no failure: S_OK here, whereas an event dropped for its
    // arguments gives an error.
    EXPECT_EQ(source.Fire(99, args.Raw()), S_OK);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(DispEventSinkTest, DropsEventsWithNamedArguments)
{
    Args args;
    args.I4(12);
    // Event 4 with the value 12 would be delivered if passed by position, so the named argument is
    // the only reason to refuse it.
    DISPID named = 0;
    EXPECT_TRUE(FAILED(source.Fire(4, args.Raw(), nullptr, &named, 1)));
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(DispEventSinkTest, ReportsAHandlersExceptionAndKeepsDelivering)
{
    const DebugOutput output;
    Args thrown, good;
    thrown.I4(6);
    good.Str(L"ok").I4(2).I2(3).I2(4).I2(5).I2(6);
    // The exception has to stop inside the sink and become a result code, as C++ exceptions may
    // not cross a COM call.
    EXPECT_EQ(source.Fire(6, thrown.Raw()), E_UNEXPECTED);
    EXPECT_EQ(output.Lines(), std::vector<std::string>{"handler of event 6: handler failure\n"});
    EXPECT_EQ(source.Fire(1, good.Raw()), S_OK);
    EXPECT_EQ(owner.calls, (std::vector<std::wstring>{L"Throws(6)", LR"(Swipe("ok",2,3,4,5,6))"}));
}

TEST_F(DispEventSinkTest, KeepsDeliveringAfterADroppedEvent)
{
    Args bad, good;
    // The "?" stands where a long is declared and cannot be converted to one.
    bad.Str(L"").Str(L"?").I2(0).I2(0).I2(0).I2(0);
    good.Str(L"ok").I4(2).I2(3).I2(4).I2(5).I2(6);
    EXPECT_TRUE(FAILED(source.Fire(1, bad.Raw())));
    EXPECT_EQ(source.Fire(1, good.Raw()), S_OK);
    EXPECT_EQ(owner.calls, std::vector<std::wstring>{LR"(Swipe("ok",2,3,4,5,6))"});
}

// A sink whose type library cannot be loaded drops every event, however well typed.
TEST(DispEventSinkLibrary, DropsEventsWhenTheLibraryIsNotRegistered)
{
    static const GUID kUnregistered = {0x6b3ab9f9, 0xf7de, 0x4b85, {0x90, 0x68, 0x1b, 0xe0, 0x66, 0x1b, 0x8b, 0xc1}};
    struct Library
    {
        const char* what;
        // A reference, so the identifiers must outlive the table; both are objects of static
        // lifetime.
        const GUID& libid;
        WORD major;
        WORD minor;
    };
    // The second row names the registered library but asks for version 3.0 where 2.3 is
    // registered, so the identifier alone is not enough.
    const Library libraries[] = {
        {"made-up library identifier", kUnregistered, 2, 3},
        {"version that is not registered", LIBID_SinkTestLib, 3, 0},
    };
    for (const Library& l : libraries)
    {
        SCOPED_TRACE(l.what);
        Recorder owner;
        FakeEventSource source{DIID__ISinkTestEvents};
        Recorder::Sink sink{owner, DIID__ISinkTestEvents, l.libid, l.major, l.minor, Recorder::kEvents};
        // Connecting succeeds even so; the missing library makes itself felt only when an event is
        // fired.
        ASSERT_HRESULT_SUCCEEDED(sink.Advise(source.Unknown()));
        Args args;
        // Exactly the declared types of event 1, so the arguments cannot be what gets the event
        // dropped.
        args.Str(L"A0").I4(2).I2(1).I2(1).I2(1).I2(0);
        EXPECT_TRUE(FAILED(source.Fire(1, args.Raw())));
        EXPECT_TRUE(owner.calls.empty());
    }
}

TEST(DispEventSinkConnection, AdvisesTheEventInterfaceAndUnadvisesItsOwnCookie)
{
    Recorder owner;
    FakeEventSource source{DIID__ISinkTestEvents};
    Recorder::Sink sink{owner, DIID__ISinkTestEvents, LIBID_SinkTestLib, 2, 3, Recorder::kEvents};
    EXPECT_FALSE(sink.IsConnected());
    EXPECT_EQ(sink.Cookie(), 0xFEFEFEFEu);
    ASSERT_HRESULT_SUCCEEDED(sink.Advise(source.Unknown()));
    EXPECT_TRUE(sink.IsConnected());
    EXPECT_EQ(source.SinkCount(), 1u);
    const DWORD cookie = source.LastCookie();
    EXPECT_EQ(sink.Cookie(), cookie);

    sink.Unadvise();
    EXPECT_FALSE(sink.IsConnected());
    EXPECT_EQ(sink.Cookie(), 0xFEFEFEFEu);
    EXPECT_EQ(source.SinkCount(), 0u);
    EXPECT_EQ(source.Unadvised(), std::vector<DWORD>{cookie});

    sink.Unadvise(); // not connected: the source hears nothing more
    EXPECT_EQ(source.Unadvised(), std::vector<DWORD>{cookie});
    Args args;
    EXPECT_EQ(source.Fire(3, args.Raw()), S_OK);
    EXPECT_TRUE(owner.calls.empty()) << "an event arrived after Unadvise";
}

TEST(DispEventSinkConnection, DestructionUnadvises)
{
    // Owner and source live outside the block, so the source can still be asked once the sink is
    // gone.
    Recorder owner;
    FakeEventSource source{DIID__ISinkTestEvents};
    {
        Recorder::Sink sink{owner, DIID__ISinkTestEvents, LIBID_SinkTestLib, 2, 3, Recorder::kEvents};
        ASSERT_HRESULT_SUCCEEDED(sink.Advise(source.Unknown()));
    }
    EXPECT_EQ(source.SinkCount(), 0u);
    EXPECT_EQ(source.Unadvised(), std::vector<DWORD>{source.LastCookie()});
}

TEST(DispEventSinkConnection, AdvisingAgainLeavesTheFormerSource)
{
    Recorder owner;
    FakeEventSource first{DIID__ISinkTestEvents}, second{DIID__ISinkTestEvents};
    Recorder::Sink sink{owner, DIID__ISinkTestEvents, LIBID_SinkTestLib, 2, 3, Recorder::kEvents};
    ASSERT_HRESULT_SUCCEEDED(sink.Advise(first.Unknown()));
    // No Unadvise in between: the second Advise has to end the first connection itself, or events
    // from both sources would reach the owner.
    ASSERT_HRESULT_SUCCEEDED(sink.Advise(second.Unknown()));
    EXPECT_EQ(first.SinkCount(), 0u);
    EXPECT_EQ(second.SinkCount(), 1u);
}

TEST(DispEventSinkConnection, FailsWithoutAMatchingConnectionPoint)
{
    Recorder owner;
    // Has a connection point, but for another interface, which must give a different error from
    // having no source at all.
    FakeEventSource other{IID_IDispatch};
    Recorder::Sink sink{owner, DIID__ISinkTestEvents, LIBID_SinkTestLib, 2, 3, Recorder::kEvents};
    EXPECT_EQ(sink.Advise(other.Unknown()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(sink.IsConnected());
    EXPECT_EQ(sink.Advise(nullptr), E_POINTER);
    EXPECT_FALSE(sink.IsConnected());
}

TEST(DispEventSinkConnection, AnswersOnlyForItsOwnInterfaces)
{
    Recorder owner;
    Recorder::Sink sink{owner, DIID__ISinkTestEvents, LIBID_SinkTestLib, 2, 3, Recorder::kEvents};
    const struct
    {
        const IID& iid;
        bool answered;
    } cases[] = {{IID_IUnknown, true},
                 {IID_IDispatch, true},
                 {DIID__ISinkTestEvents, true},
                 {IID_IConnectionPoint, false},
                 {IID_ITypeInfo, false}};
    for (const auto& c : cases)
    {
        void* out = &owner;
        EXPECT_EQ(sink.QueryInterface(c.iid, &out), c.answered ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(out, c.answered ? static_cast<IDispatch*>(&sink) : nullptr);
    }
}
} // namespace

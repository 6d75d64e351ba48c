// Lifetimes around the recorder: the real object holds the recorder's relay, so the
// program's last release must undo that; releases inside events must be survived, and so
// must an event the real object fires while it lets go of the relay.
#include "FakeReal.h"
#include "RecorderFixture.h"
#include "classlib/Bstr.h"
#include "classlib/ComObject.h"
#include "component/QuorlDispIds.h"
#include "comserver/ModuleLock.h"

#include <array>

TEST_F(RecorderTest, TheLastReleaseDisconnectsFromAndReleasesTheRealObject)
{
    WrapConnected();
    EXPECT_TRUE(comserver::ModuleInUse());
    rec.Release(); // the program never unadvised: the recorder must still let go
    EXPECT_EQ(LinesAfter(JournalLines(), "Created"), (std::vector<std::string>{"Advise", "Unadvise", "Destroyed"}));
    EXPECT_EQ(RecorderJournal().back(), "Destroyed");
    EXPECT_EQ(sink.m_refs, 1u);
    EXPECT_FALSE(comserver::ModuleInUse());
    EXPECT_EQ(SimReaderCanUnloadNow(), S_OK);
}

TEST_F(RecorderTest, AProgramMayReleaseTheRecorderInsideAnEvent)
{
    UseScenario("ready_delay 0\nswipe feature delay=0\nswipe feature delay=0\n");
    WrapConnected();
    short result = -1;
    ASSERT_EQ(rec->StartGetFeature(&result), S_OK);
    sink.onEvent = [&] { rec.Release(); };
    ASSERT_TRUE(PumpUntil([&] { return !sink.events.empty(); }));
    PumpFor(300);
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(JournalLines().back(), "Destroyed");
    EXPECT_FALSE(comserver::ModuleInUse());
}

TEST_F(RecorderTest, ASinkMayDisconnectInsideAnEventWithoutDisturbingTheOthers)
{
    UseScenario("ready_delay 0\nswipe feature delay=0\n");
    WrapConnected();
    EventRecorder second;
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    ConnectToRecorder(second, point, cookie);
    second.onEvent = [&] { point->Unadvise(cookie); };
    short result = -1;
    ASSERT_EQ(rec->StartGetFeature(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 2; }));
    EXPECT_EQ(second.events.size(), 1u);
}

namespace
{

// A real object's events that fire one more event at the sink they disconnect, as a
// component may from inside Unadvise.
class FiringOnUnadvise final
    : public ComObject<FiringOnUnadvise, ComRefs::Counted, IConnectionPointContainer, IConnectionPoint>
{
public:
    int unadvised = 0;
    HRESULT fired = E_PENDING; // the sink's answer to the event fired inside Unadvise

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept override
    {
        *point = nullptr;
        if (iid != DIID__IQuorlCtrlEvents)
            return CONNECT_E_NOCONNECTION;
        return QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
    }
    STDMETHODIMP GetConnectionInterface(IID* iid) noexcept override
    {
        *iid = DIID__IQuorlCtrlEvents;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) noexcept override
    {
        return QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
    }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) noexcept override
    {
        if (m_sink)
            return CONNECT_E_ADVISELIMIT;
        *cookie = kCookie;
        return sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_sink));
    }
    STDMETHODIMP Unadvise(DWORD cookie) noexcept override
    {
        if (cookie != kCookie || !m_sink)
            return CONNECT_E_NOCONNECTION;
        ++unadvised;
        // A feature: its text, then four numbers (DISPPARAMS holds the last one first).
        std::array<VARIANT, 5> args{};
        for (VARIANT& number : args)
        {
            number.vt = VT_I4;
            number.lVal = 7;
        }
        args[4].vt = VT_BSTR;
        args[4].bstrVal = m_text;
        DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        fired = m_sink->Invoke(DISPID_ONFEATUREREADY, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                               nullptr, nullptr);
        m_sink.Release();
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) noexcept override { return E_NOTIMPL; }

private:
    friend ComObject;
    ~FiringOnUnadvise() = default;

    static constexpr DWORD kCookie = 1;
    CComPtr<IDispatch> m_sink;
    CComBSTR m_text{L"FEATURE-FIRED-WHILE-DISCONNECTING"};
};

} // namespace

TEST_F(RecorderTest, AnEventFiredWhileTheRealObjectLetsGoOfTheRelayReachesNoDyingRecorder)
{
    const CComPtr<FiringOnUnadvise> events = FiringOnUnadvise::Make();
    ASSERT_TRUE(events);
    const std::vector<const void*> vtable = FakeVtable();
    FakeReal fake{vtable.data(), 1, events};
    ASSERT_EQ(recorder::Recorder::Create(reinterpret_cast<IQuorlCtrl*>(&fake), m_options, IID_IQuorlCtrl,
                                         reinterpret_cast<void**>(&rec)),
              S_OK);
    {
        CComPtr<IConnectionPoint> point;
        DWORD cookie = 0;
        ConnectToRecorder(sink, point, cookie);
    }
    rec.Release(); // the program never unadvised: the recorder disconnects from the real object as it goes
    EXPECT_EQ(events->unadvised, 1);
    EXPECT_EQ(events->fired, S_OK);
    // Destroyed once, and the event was neither recorded nor passed on.
    EXPECT_EQ(LinesAfter(RecorderJournal(), "Created"), (std::vector<std::string>{"Advise", "Destroyed"}));
    EXPECT_EQ(LinesStarting(ScriptLines(), "event"), std::vector<std::string>{});
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(fake.refs, 1);
    EXPECT_FALSE(comserver::ModuleInUse());
}

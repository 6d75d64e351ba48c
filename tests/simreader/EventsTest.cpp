// Events: fired later on this thread, typed as the event interface declares, and robust
// against faulty scenarios and misbehaving sinks.
#include "SimReaderFixture.h"

#include "component/QuorlDispIds.h"

#include <algorithm>
#include <optional>

namespace
{

// The image text comes first, then length, width, height, step and quality. Length is 32 bits wide
// because a default image already has 184320 characters; the other four are 16-bit, so larger
// scenario values arrive as their bit pattern.
const std::vector<VARTYPE> kSwipeTypes = {VT_BSTR, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2};
// OnTemplateReady and OnFeatureReady share this shape: the text, then four 32-bit numbers.
const std::vector<VARTYPE> kReadyTypes = {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4};

// An empty text passes too, since all_of holds for an empty range, so a caller must check the size
// separately.
bool IsCapitalHex(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'); });
}

} // namespace

TEST_F(SimReaderTest, DefaultEnrolmentFiresThreeTypedSwipesThenTheTemplateLater)
{
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    EXPECT_EQ(result, 0);
    // Nothing may arrive inside the call itself.
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(FireLines(JournalLines()).empty());

    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 4; }));
    PumpFor(400);
    ASSERT_EQ(Ids(sink.events), (std::vector<DISPID>{DISPID_ONSWIPEIMAGE, DISPID_ONSWIPEIMAGE, DISPID_ONSWIPEIMAGE,
                                                     DISPID_ONTEMPLATEREADY}));
    for (int i = 0; i < 3; ++i)
    {
        const RecordedEvent& swipe = sink.events[i];
        EXPECT_EQ(swipe.types, kSwipeTypes);
        ASSERT_TRUE(swipe.text);
        // length, width, height, step, quality
        EXPECT_EQ(swipe.numbers, (std::vector<long>{256 * 360 * 2, 256, 360, i + 1, 0}));
        EXPECT_EQ(swipe.text->size(), 256u * 360u * 2u);
        EXPECT_TRUE(IsCapitalHex(*swipe.text));
    }
    EXPECT_NE(sink.events[0].text, sink.events[1].text);
    EXPECT_EQ(sink.events[3].types, kReadyTypes);
    EXPECT_EQ(sink.events[3].numbers, (std::vector<long>{0, 0, 0, 0}));
    ASSERT_TRUE(sink.events[3].text);
    EXPECT_FALSE(sink.events[3].text->empty());
    EXPECT_EQ(FireLines(JournalLines()), (std::vector<std::string>{"Fire OnSwipeImage 1 0", "Fire OnSwipeImage 2 0",
                                                                   "Fire OnSwipeImage 3 0", "Fire OnTemplateReady"}));
}

TEST_F(SimReaderTest, DefaultCaptureFiresOneSwipeThenTheFeature)
{
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetFeature(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 2; }));
    PumpFor(400);
    ASSERT_EQ(Ids(sink.events), (std::vector<DISPID>{DISPID_ONSWIPEIMAGE, DISPID_ONFEATUREREADY}));
    EXPECT_EQ(sink.events[0].numbers, (std::vector<long>{256 * 360 * 2, 256, 360, 1, 0}));
    EXPECT_EQ(sink.events[1].types, kReadyTypes);
    EXPECT_EQ(FireLines(JournalLines()), (std::vector<std::string>{"Fire OnSwipeImage 1 0", "Fire OnFeatureReady"}));
}

// One swipe of each faulty kind a scenario can send; each must arrive exactly as stated.
struct FaultyCase
{
    const char* name;
    const char* swipe;
    std::vector<long> numbers;        // length, width, height, step, quality
    // An empty string here has two uses: the text really is empty, or it is too long to spell out
    // and only textSize describes it.
    std::optional<std::wstring> text; // none: a null image
    // Counted in characters, and not looked at when text is none.
    size_t textSize;
};

void PrintTo(const FaultyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaultySwipeTest : public SimReaderTest, public ::testing::WithParamInterface<FaultyCase>
{
};

TEST_P(FaultySwipeTest, FiresWithTheStatedParameters)
{
    const FaultyCase& c = GetParam();
    UseScenario(std::string("ready_delay 0\nswipe feature delay=0 ") + c.swipe + "\n");
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetFeature(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 2; }));
    const RecordedEvent& swipe = sink.events[0];
    EXPECT_EQ(swipe.id, DISPID_ONSWIPEIMAGE);
    EXPECT_EQ(swipe.types, kSwipeTypes);
    EXPECT_EQ(swipe.numbers, c.numbers);
    ASSERT_EQ(swipe.text.has_value(), c.text.has_value());
    if (c.text)
    {
        EXPECT_EQ(swipe.text->size(), c.textSize);
        // Long texts are described by their size; short ones are compared in full.
        if (!c.text->empty())
        {
            EXPECT_EQ(*swipe.text, *c.text);
        }
    }
    EXPECT_EQ(sink.events[1].id, DISPID_ONFEATUREREADY);
    const std::string fired = "Fire OnSwipeImage " + std::to_string(c.numbers[3]) + " " + std::to_string(c.numbers[4]);
    EXPECT_EQ(FireLines(JournalLines()), (std::vector<std::string>{fired, "Fire OnFeatureReady"}));
}

// 32767 * 32767 is over a thousand million pixels, so the cap applies and the text has 8388608
// characters, while width and height are still sent as 32767.
constexpr long kCappedChars = 2 * 4194304; // generated images stop at 4 Mi pixels

INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultySwipeTest,
    ::testing::Values(
        FaultyCase{"OddLength", "width=2 height=2 image=fill:80 length=7", {7, 2, 2, 1, 0}, L"80808080", 8},
        FaultyCase{"ZeroLength", "image=hex:ABCD length=0", {0, 256, 360, 1, 0}, L"ABCD", 4},
        FaultyCase{"LengthBeyondText", "image=hex:ABCD length=1000000", {1000000, 256, 360, 1, 0}, L"ABCD", 4},
        FaultyCase{"LowerCaseAndInvalidHex", "width=2 height=1 image=hex:abZ!", {4, 2, 1, 1, 0}, L"abZ!", 4},
        FaultyCase{"SizesBeyondText", "width=300 height=400 image=hex:00FF", {4, 300, 400, 1, 0}, L"00FF", 4},
        FaultyCase{"ZeroSizes", "width=0 height=0", {0, 0, 0, 1, 0}, L"", 0},
        FaultyCase{"NegativeSizes", "width=-8 height=16 image=fill:7F", {0, -8, 16, 1, 0}, L"", 0},
        FaultyCase{"EnormousSizes", "width=32767 height=32767", {kCappedChars, 32767, 32767, 1, 0}, L"", kCappedChars},
        // A 16-bit field takes its bit pattern; the image is made with the width sent.
        FaultyCase{"WidthAs16BitPattern", "width=65534 height=2 image=fill:01", {0, -2, 2, 1, 0}, L"", 0},
        FaultyCase{"StepMinusOne", "step=-1 quality=15 width=1 height=1 image=fill:FF", {2, 1, 1, -1, 15}, L"FF", 2},
        FaultyCase{"StepAndQualityAs16BitPatterns",
                   "step=65535 quality=0x8000 width=1 height=1 image=fill:00",
                   {2, 1, 1, -1, -32768},
                   L"00",
                   2},
        FaultyCase{"NullImage", "image=null", {0, 256, 360, 1, 0}, std::nullopt, 0},
        FaultyCase{"NullImageWithLength", "image=null length=20", {20, 256, 360, 1, 0}, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimReaderTest, SwipeStepsDefaultToTheirPositionAndTheFirstLineDropsTheDefaults)
{
    UseScenario("ready_delay 0\n"
                "swipe template delay=0 quality=2\n"
                "swipe template delay=0 step=7\n"
                "swipe template delay=0\n");
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 4; }));
    PumpFor(300);
    EXPECT_EQ(FireLines(JournalLines()), (std::vector<std::string>{"Fire OnSwipeImage 1 2", "Fire OnSwipeImage 7 0",
                                                                   "Fire OnSwipeImage 3 0", "Fire OnTemplateReady"}));
}

TEST_F(SimReaderTest, NothingFiresAfterAFailedStartOrAStop)
{
    UseScenario("result StartGetTemplate -2\nready_delay 0\nswipe feature delay=0\n");
    CreateConnected();
    // Starts at 0, the value of a successful start, so that the -2 below can only have come from
    // the call.
    short result = 0;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    // The failure is reported through the out parameter, while the HRESULT stays S_OK.
    EXPECT_EQ(result, -2);
    ASSERT_EQ(ctrl->StartGetFeature(&result), S_OK);
    // No messages are pumped between start and stop, so the swipe is still pending although its
    // delay is 0, and the stop must cancel it.
    ASSERT_EQ(ctrl->StopGetFeature(&result), S_OK);
    PumpFor(500);
    EXPECT_TRUE(sink.events.empty());
    // An empty journal shows that the events were never fired at all, not merely kept from the
    // sink.
    EXPECT_TRUE(FireLines(JournalLines()).empty());
}

TEST_F(SimReaderTest, AHandlerThatStopsOrRestartsTakesEffectAtOnce)
{
    UseScenario("ready_delay 0\nswipe template delay=0\nswipe template delay=0\nswipe feature delay=0\n");
    CreateConnected();
    short result = -1;
    bool restarted = false;
    sink.onEvent = [&] {
        if (!restarted)
        {
            restarted = true;
            ctrl->StartGetFeature(&result); // replaces the rest of the enrolment
        }
    };
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 3; }));
    PumpFor(300);
    EXPECT_EQ(Ids(sink.events), (std::vector<DISPID>{DISPID_ONSWIPEIMAGE, DISPID_ONSWIPEIMAGE, DISPID_ONFEATUREREADY}));

    sink.events.clear();
    sink.onEvent = [&] { ctrl->StopGetTemplate(&result); };
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    PumpFor(300);
    EXPECT_EQ(Ids(sink.events), (std::vector<DISPID>{DISPID_ONSWIPEIMAGE}));
}

TEST_F(SimReaderTest, MisbehavingSinksDoNotDisturbTheOthers)
{
    UseScenario("ready_delay 0\nswipe template delay=0 width=2 height=1 image=hex:0A0B\n"
                "swipe template delay=0 width=2 height=1 image=hex:0C0D\n");
    CreateConnected(); // sink: the well-behaved one, connected first
    EventRecorder failing, clobbering, leaving, leftByOther, late;
    failing.answer = E_FAIL;
    clobbering.clobberArguments = true;
    DWORD leavingCookie = 0, otherCookie = 0, cookie = 0;
    ASSERT_EQ(Connect(&failing, cookie), S_OK);
    ASSERT_EQ(Connect(&clobbering, cookie), S_OK);
    ASSERT_EQ(Connect(&leaving, leavingCookie), S_OK);
    ASSERT_EQ(Connect(&leftByOther, otherCookie), S_OK);
    ASSERT_EQ(Connect(&late, cookie), S_OK);
    CComPtr<IConnectionPoint> point;
    {
        CComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(ctrl.QueryInterface(&container), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(DIID__IQuorlCtrlEvents, &point), S_OK);
    }
    // Disconnects itself and the next sink while the first event is being fired.
    leaving.onEvent = [&] {
        point->Unadvise(leavingCookie);
        point->Unadvise(otherCookie);
    };
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return late.events.size() >= 3; }));
    PumpFor(200);

    for (EventRecorder* r : {&sink, &failing, &clobbering, &late})
    {
        ASSERT_EQ(Ids(r->events),
                  (std::vector<DISPID>{DISPID_ONSWIPEIMAGE, DISPID_ONSWIPEIMAGE, DISPID_ONTEMPLATEREADY}));
        EXPECT_EQ(r->events[1].text, std::optional<std::wstring>(L"0C0D"));
        EXPECT_EQ(r->events[1].numbers, (std::vector<long>{4, 2, 1, 2, 0}));
    }
    EXPECT_EQ(leaving.events.size(), 1u);
    EXPECT_TRUE(leftByOther.events.empty());
    point.Release();
    ctrl.Release(); // before the sinks on this stack go
}

TEST_F(SimReaderTest, ReleasingTheObjectCancelsPendingEvents)
{
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    // Drops the only reference while the default enrolment is still pending; the object must
    // neither wait for its events nor fire them afterwards.
    ctrl.Release();
    PumpFor(800);
    EXPECT_TRUE(sink.events.empty());
    // The one reference left is the recorder's own, so the object has given back what it took when
    // the sink connected.
    EXPECT_EQ(sink.m_refs, 1u) << "the object must let go of its sinks";
    const auto journal = JournalLines();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "Destroyed");
    EXPECT_TRUE(FireLines(journal).empty());
    // S_OK means that no object keeps the module in use, so the cancelled events hold nothing back
    // either.
    EXPECT_EQ(SimReaderCanUnloadNow(), S_OK);
}

TEST_F(SimReaderTest, ASinkMayReleaseTheLastReferenceWhileItIsCalled)
{
    UseScenario("ready_delay 0\nswipe template delay=0\nswipe template delay=0\n");
    CreateConnected();
    // The last reference goes while the object is still inside its own firing code, so it must
    // stay valid until that call returns and only then be destroyed.
    sink.onEvent = [&] { ctrl.Release(); };
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return !sink.events.empty(); }));
    PumpFor(300);
    // Nothing follows the first swipe: the second swipe and the ready event die with the object.
    EXPECT_EQ(sink.events.size(), 1u);
    const auto journal = JournalLines();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "Destroyed");
    EXPECT_EQ(FireLines(journal), (std::vector<std::string>{"Fire OnSwipeImage 1 0"}));
}

// Two separate refusals: with create_fails there is no object at all, while with no_events
// creation succeeds and only the connection is turned down.
TEST_F(SimReaderTest, CreationAndConnectionCanBeRefused)
{
    UseScenario("create_fails\n");
    EXPECT_TRUE(FAILED(Create()));
    EXPECT_EQ(ctrl.get(), nullptr);
    // A failed creation leaves this single line, with neither "Created" nor "Destroyed" around it.
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"CreateFailed"}));

    UseScenario("no_events\n");
    ASSERT_EQ(Create(), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(Connect(&sink, cookie), CONNECT_E_NOCONNECTION);
}

// A reader that refuses Advise refuses every sink, each try journaled; what it fires then
// reaches no sink.
TEST_F(SimReaderTest, AdviseRefusedForEverySinkAndTheEventsReachNone)
{
    UseScenario("advise_fails\nready_delay 0\nswipe feature delay=0\n");
    ASSERT_EQ(Create(), S_OK);
    EventRecorder second;
    for (EventRecorder* each : {&sink, &second, &sink})
    {
        DWORD cookie = 7;
        EXPECT_EQ(Connect(each, cookie), CONNECT_E_ADVISELIMIT);
        EXPECT_EQ(cookie, 0u);
    }
    short result = -1;
    ASSERT_EQ(ctrl->StartGetFeature(&result), S_OK);
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(PumpUntil([&] { return FireLines(JournalLines()).size() >= 2; }));
    PumpFor(100);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"Created", "Advise", "Advise", "Advise", "StartGetFeature",
                                                        "Fire OnSwipeImage 1 0", "Fire OnFeatureReady"}));
}

TEST_F(SimReaderTest, EnumeratorsListTheConnectionPointAndTheConnectedSinks)
{
    CreateConnected();
    EventRecorder second;
    DWORD secondCookie = 0;
    ASSERT_EQ(Connect(&second, secondCookie), S_OK);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(ctrl.QueryInterface(&container), S_OK);

    CComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    IConnectionPoint* fetched[2] = {};
    ULONG count = 0;
    // Asks for two where only one exists, so the enumerator must answer S_FALSE and give the true
    // count.
    EXPECT_EQ(points->Next(2, fetched, &count), S_FALSE);
    ASSERT_EQ(count, 1u);
    CComPtr<IConnectionPoint> point;
    // Next has already added a reference for the caller; Attach takes it over, where an assignment
    // would add a second one and leak the first.
    point.Attach(fetched[0]);
    IID iid{};
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID__IQuorlCtrlEvents);

    CComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(&connections), S_OK);
    // Read after the enumerator exists, so that references it may hold are already counted and the
    // difference below comes from Next alone.
    const ULONG before = second.m_refs;
    CONNECTDATA data[3] = {};
    ASSERT_EQ(connections->Next(3, data, &count), S_FALSE);
    ASSERT_EQ(count, 2u);
    EXPECT_NE(data[0].dwCookie, data[1].dwCookie);
    // The entries follow the order of connection: the fixture's sink first, second after it.
    EXPECT_EQ(data[1].dwCookie, secondCookie);
    EXPECT_EQ(second.m_refs, before + 1) << "Next hands out a reference of its own";
    for (ULONG i = 0; i < count; ++i)
        data[i].pUnk->Release();
    // The enumerator goes before the sink is disconnected, so that it cannot hold on to a recorder
    // that lives on this stack.
    connections.Release();
    ASSERT_EQ(point->Unadvise(secondCookie), S_OK);
    points.Release();
    point.Release();
    container.Release();
    ctrl.Release(); // before the sink on this stack goes
}

TEST_F(SimReaderTest, ReadyTextsFollowTheirLinesOnePerStartTheLastRepeating)
{
    UseScenario("ready_delay 0\nswipe template delay=0\nswipe feature delay=0\n"
                "feature F1\nfeature null\nfeature \"\"\ntemplate T1\n");
    CreateConnected();
    // The text each start's ready event carried, in order.
    const auto readyTexts = [&](HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*start)(short*), int starts) {
        sink.events.clear();
        for (int i = 0; i < starts; ++i)
        {
            short result = -1;
            EXPECT_EQ((ctrl.get()->*start)(&result), S_OK);
            const size_t expected = 2 * (i + 1);
            EXPECT_TRUE(PumpUntil([&] { return sink.events.size() >= expected; }));
        }
        std::vector<std::optional<std::wstring>> texts;
        for (const RecordedEvent& e : sink.events)
            if (e.id != DISPID_ONSWIPEIMAGE)
                texts.push_back(e.text);
        return texts;
    };
    EXPECT_EQ(readyTexts(&IQuorlCtrl::StartGetFeature, 4),
              (std::vector<std::optional<std::wstring>>{L"F1", std::nullopt, L"", L""}));
    EXPECT_EQ(readyTexts(&IQuorlCtrl::StartGetTemplate, 2), (std::vector<std::optional<std::wstring>>{L"T1", L"T1"}));
}

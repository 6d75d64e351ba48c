// The recorder between a program and the real object: every call and its answers pass
// unchanged, the journal matches the real object's, out-parameters left unset stay unset.
#include "RecorderFixture.h"

#include <functional>

namespace
{

// Distinct values for every getter, so that a call sent to the wrong slot shows.
constexpr char kDistinct[] = "device 3 \"Reader A\"\ndevice 5 \"读卡器\"\ndevice_count 7\n"
                             "serial \"SN \\\"1\\\"\"\ndevice_id \"ID-\\u{1F600}\"\npid 305419896\nvid -2\n"
                             "device_code 9\nsensor_count 4\nquery_value -11\nscore 61\n"
                             "result OpenDevice -21\nresult CloseDevice -22\nresult StartGetFeature -23\n"
                             "result StopGetFeature -24\nresult StartGetTemplate -25\nresult StopGetTemplate -26\n"
                             "result AutoSelectDevice -27\nresult InitDevice -28\nresult UninitDevice -29\n"
                             "result OpenDeviceEx 0x0001FFFE\n";

struct Call
{
    std::string line;                            // as both journals write it
    std::function<std::string(IQuorlCtrl&)> run; // the answers, as text
};

// Keeps a null BSTR apart from an empty one: null gives the bare word, an empty string gives two
// quotes.
std::string Text(BSTR text)
{
    return text ? "\"" + Narrow(std::wstring_view(text, ::SysStringLen(text))) + "\"" : "null";
}

template <class T> std::string Value(HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*method)(T*), IQuorlCtrl& c)
{
    T value = 12345;
    const HRESULT hr = (c.*method)(&value);
    return std::to_string(hr) + " " + std::to_string(value);
}

std::string TextOf(HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*method)(BSTR*), IQuorlCtrl& c)
{
    // Starts as null, so this text cannot tell an output left unset from one set to null; the
    // sentinel test below can.
    CComBSTR text;
    const HRESULT hr = (c.*method)(&text);
    return std::to_string(hr) + " " + Text(text);
}

const std::vector<Call>& Calls()
{
    static const std::vector<Call> calls = {
        {"OpenDevice", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::OpenDevice, c); }},
        {"CloseDevice", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::CloseDevice, c); }},
        {"StopGetFeature", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::StopGetFeature, c); }},
        {"StopGetTemplate", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::StopGetTemplate, c); }},
        {"StartGetFeature", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::StartGetFeature, c); }},
        {"StartGetTemplate", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::StartGetTemplate, c); }},
        {"GetSerialNumber", [](IQuorlCtrl& c) { return TextOf(&IQuorlCtrl::GetSerialNumber, c); }},
        {"GetDeviceCode", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::GetDeviceCode, c); }},
        {"GetPid", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::GetPid, c); }},
        {"GetVid", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::GetVid, c); }},
        {"QueryDeviceValue1", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::QueryDeviceValue1, c); }},
        {"QueryDeviceValue2", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::QueryDeviceValue2, c); }},
        {"AutoSelectDevice", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::AutoSelectDevice, c); }},
        {"EnumDevices",
         [](IQuorlCtrl& c) {
             short codes[256] = {};
             short count = 0;
             const HRESULT hr = c.EnumDevices(codes, &count);
             return std::to_string(hr) + " " + std::to_string(count) + " " + std::to_string(codes[0]) + "," +
                    std::to_string(codes[1]) + "," + std::to_string(codes[2]);
         }},
        {"SelectDevice 5", [](IQuorlCtrl& c) { return std::to_string(c.SelectDevice(5)); }},
        {"GetSensorCount", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::GetSensorCount, c); }},
        {"SetSensorIndex -25536", [](IQuorlCtrl& c) { return std::to_string(c.SetSensorIndex(-25536)); }},
        {"GetDeviceName 5",
         [](IQuorlCtrl& c) {
             CComBSTR name;
             const HRESULT hr = c.GetDeviceName(5, &name);
             return std::to_string(hr) + " " + Text(name);
         }},
        {"InitDevice", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::InitDevice, c); }},
        {"UninitDevice", [](IQuorlCtrl& c) { return Value(&IQuorlCtrl::UninitDevice, c); }},
        {"GetDeviceId", [](IQuorlCtrl& c) { return TextOf(&IQuorlCtrl::GetDeviceId, c); }},
        {"MatchTemplate \"t\\\"1\" null",
         [](IQuorlCtrl& c) {
             short score = 0;
             const HRESULT hr = c.MatchTemplate(CComBSTR(L"t\"1"), nullptr, &score);
             return std::to_string(hr) + " " + std::to_string(score);
         }},
        {"OpenDeviceEx 1", [](IQuorlCtrl& c) { return std::to_string(c.OpenDeviceEx(1)); }},
        {"CloseDeviceEx", [](IQuorlCtrl& c) { return std::to_string(c.CloseDeviceEx()); }},
    };
    return calls;
}

} // namespace

TEST_F(RecorderTest, EveryCalledMethodReachesTheRealObjectAndAnswersUnchanged)
{
    UseScenario(kDistinct);
    // The answers straight from the simulated reader...
    ASSERT_EQ(Create(), S_OK);
    std::vector<std::string> direct;
    for (const Call& call : Calls())
        direct.push_back(call.run(*ctrl));
    const std::vector<std::string> directJournal = JournalLines();
    ctrl.Release();

    // ...and through the recorder, from a fresh object.
    Wrap();
    const size_t realMark = JournalLines().size();
    std::vector<std::string> lines;
    for (const Call& call : Calls())
    {
        EXPECT_EQ(call.run(*rec), direct[lines.size()]) << call.line;
        lines.push_back(call.line);
    }
    const std::vector<std::string> realJournal = JournalLines();
    EXPECT_EQ(std::vector<std::string>(realJournal.begin() + static_cast<std::ptrdiff_t>(realMark), realJournal.end()),
              lines);
    EXPECT_EQ(LinesAfter(RecorderJournal(), "Created"), lines);
}

TEST_F(RecorderTest, OutParametersLeftUnsetStayUnsetAndAreRecordedSo)
{
    UseScenario("serial null\ndevice_id \"\"\ndevice 3 null\n");
    Wrap();
    BSTR sentinel = ::SysAllocString(L"caller's own");
    BSTR serial = sentinel;
    EXPECT_EQ(rec->GetSerialNumber(&serial), S_OK);
    EXPECT_EQ(serial, sentinel);
    BSTR name = sentinel;
    EXPECT_EQ(rec->GetDeviceName(3, &name), S_OK);
    EXPECT_EQ(name, sentinel);
    ::SysFreeString(sentinel);
    CComBSTR id;
    EXPECT_EQ(rec->GetDeviceId(&id), S_OK);
    EXPECT_FALSE(id.IsNull());
    EXPECT_EQ(
        LinesStarting(ScriptLines(), "call"),
        (std::vector<std::string>{"call GetSerialNumber", "call GetDeviceName code=3", "call GetDeviceId text=\"\""}));
}

TEST_F(RecorderTest, EventsReachTheProgramsSinksInOrderAndAreRecordedWithTheirDelays)
{
    UseScenario("ready_delay 0\ntemplate \"TPL\"\n"
                "swipe template delay=300 width=2 height=1 image=hex:0AFF\n"
                "swipe template delay=0 step=-1 quality=15 width=3 height=2 length=5 image=null\n");
    WrapConnected();
    short code = 0;
    // A call made inside an event, as saving an image does.
    sink.onEvent = [&] {
        if (sink.events.size() == 1)
            rec->GetDeviceCode(&code);
    };
    short result = -1;
    ASSERT_EQ(rec->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 3; }));
    ASSERT_EQ(sink.events.size(), 3u);
    const std::vector<VARTYPE> swipeTypes = {VT_BSTR, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2};
    EXPECT_EQ(sink.events[0].types, swipeTypes);
    EXPECT_EQ(sink.events[0].text, L"0AFF");
    EXPECT_EQ(sink.events[0].numbers, (std::vector<long>{4, 2, 1, 1, 0}));
    EXPECT_EQ(sink.events[1].text, std::nullopt);
    EXPECT_EQ(sink.events[1].numbers, (std::vector<long>{5, 3, 2, -1, 15}));
    EXPECT_EQ(sink.events[2].text, L"TPL");

    const std::vector<std::string> script = ScriptLines();
    ASSERT_EQ(script.size(), 7u) << ScriptText();
    EXPECT_EQ(script[1], "version 1");
    EXPECT_EQ(script[2], "call StartGetTemplate result=0");
    // The first delay is measured from the start's return, the others from the previous event.
    const int delay = std::stoi(script[3].substr(script[3].find("delay=") + 6));
    EXPECT_GE(delay, 250) << script[3];
    EXPECT_LE(delay, 1000) << script[3];
    EXPECT_EQ(script[3].substr(script[3].find(" step=")),
              " step=1 quality=0 width=2 height=1 length=4 image=hex:\"0AFF\"");
    EXPECT_EQ(script[4], "call_in_event GetDeviceCode value=" + std::to_string(code));
    EXPECT_EQ(script[5].substr(script[5].find(" step=")), " step=-1 quality=15 width=3 height=2 length=5 image=null");
    EXPECT_EQ(script[6].substr(script[6].find(" params=")), " params=0,0,0,0 text=\"TPL\"");
    EXPECT_EQ(LinesStarting(RecorderJournal(), "Fire"), LinesStarting(JournalLines(), "Fire"));
}

TEST_F(RecorderTest, NoConnectionPointOfTheRealObjectMeansNoneOfTheRecorder)
{
    UseScenario("no_events\n");
    Wrap();
    CComPtr<IConnectionPointContainer> container;
    // The recorder still offers the container; the refusal comes only when the event interface's
    // connection point is asked for.
    ASSERT_EQ(rec.QueryInterface(&container), S_OK);
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID__IQuorlCtrlEvents, &point), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point.get(), nullptr);
}

TEST_F(RecorderTest, DispatchCallsAndUnknownInterfacesGoToTheRealObjectJournaled)
{
    Wrap();
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(L"GetPid");
    ASSERT_EQ(rec->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, 10);
    VARIANT pid;
    ::VariantInit(&pid);
    pid.vt = VT_I4 | VT_BYREF;
    LONG value = 0;
    pid.plVal = &value;
    DISPPARAMS params{&pid, nullptr, 1, 0};
    EXPECT_EQ(rec->Invoke(10, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(value, 0x5678);
    CComPtr<IUnknown> unknown;
    EXPECT_EQ(rec->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
    EXPECT_EQ(LinesAfter(RecorderJournal(), "Created"),
              (std::vector<std::string>{"GetIDsOfNames", "Invoke 10",
                                        "QueryInterface {0000010C-0000-0000-C000-000000000046}"}));
    EXPECT_EQ(LinesAfter(JournalLines(), "Created"), (std::vector<std::string>{"GetPid"}));
}

TEST_F(RecorderTest, AnUnwritableRecordingIsReportedOnceAndEverythingStillPasses)
{
    m_options.scriptPath = L"C:\\no\\such\\folder\\session.scenario";
    Wrap();
    for (int i = 0; i < 3; ++i)
    {
        LONG pid = 0;
        EXPECT_EQ(rec->GetPid(&pid), S_OK);
        EXPECT_EQ(pid, 0x5678);
    }
    const auto errors = LinesStarting(RecorderJournal(), "RecordingError");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(LinesStarting(RecorderJournal(), "GetPid").size(), 3u);
}

// Replaying a recording: recorded answers, events in order with their delays, calls made
// inside events, and what happens when the program departs from the script.
#include "SimReaderFixture.h"
#include "component/QuorlDispIds.h"

#include <chrono>

namespace
{

std::vector<std::string> After(const std::vector<std::string>& journal, const std::string& first)
{
    auto it = std::find(journal.begin(), journal.end(), first);
    return it == journal.end() ? std::vector<std::string>() : std::vector<std::string>(it + 1, journal.end());
}

} // namespace

TEST_F(SimReaderTest, ReplayAnswersEachCallWithItsRecordedValues)
{
    UseScenario("serial \"from the scenario\"\n"
                "call EnumDevices codes=3,5 count=2\n"
                "call GetDeviceName code=3 text=\"Reader \\u{4E2D}\"\n"
                "call GetDeviceName code=5 text=null\n"
                "call GetSerialNumber\n"
                "call OpenDevice status=0x80004005 result=-7\n"
                "call OpenDeviceEx mode=1 status=0x00010005\n"
                "call GetPid value=305419896\n"
                "call MatchTemplate template=\"T\" feature=\"F\" score=42\n"
                "call Reserved22 status=0x00000001\n");
    ASSERT_EQ(Create(), S_OK);
    short codes[256] = {};
    codes[2] = 99;
    short count = 0;
    EXPECT_EQ(ctrl->EnumDevices(codes, &count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes[0], 3);
    EXPECT_EQ(codes[1], 5);
    EXPECT_EQ(codes[2], 99); // past the recorded codes nothing is written

    CComBSTR name;
    EXPECT_EQ(ctrl->GetDeviceName(3, &name), S_OK);
    EXPECT_EQ(name.View(), L"Reader \u4E2D");
    BSTR sentinel = ::SysAllocString(L"untouched");
    BSTR text = sentinel;
    EXPECT_EQ(ctrl->GetDeviceName(5, &text), S_OK);
    EXPECT_EQ(text, nullptr); // a recorded null is written
    text = sentinel;
    EXPECT_EQ(ctrl->GetSerialNumber(&text), S_OK);
    EXPECT_EQ(text, sentinel); // a recorded unset stays unset, whatever the scenario says
    ::SysFreeString(sentinel);

    short result = 0;
    EXPECT_EQ(ctrl->OpenDevice(&result), E_FAIL);
    EXPECT_EQ(result, -7);
    EXPECT_EQ(ctrl->OpenDeviceEx(1), static_cast<HRESULT>(0x00010005));
    LONG pid = 0;
    EXPECT_EQ(ctrl->GetPid(&pid), S_OK);
    EXPECT_EQ(pid, 305419896);
    short score = 0;
    EXPECT_EQ(ctrl->MatchTemplate(CComBSTR(L"T"), CComBSTR(L"F"), &score), S_OK);
    EXPECT_EQ(score, 42);
    EXPECT_EQ(ctrl->Reserved22(), static_cast<HRESULT>(1));
    EXPECT_EQ(
        After(JournalLines(), "Created"),
        (std::vector<std::string>{"EnumDevices", "GetDeviceName 3", "GetDeviceName 5", "GetSerialNumber", "OpenDevice",
                                  "OpenDeviceEx 1", "GetPid", "MatchTemplate \"T\" \"F\"", "Reserved22"}));
}

TEST_F(SimReaderTest, ReplayFiresTheRecordedEventsInOrderAfterTheirDelays)
{
    UseScenario("call StartGetTemplate result=0\n"
                "event OnSwipeImage delay=300 step=1 quality=0 width=2 height=1 length=4 image=hex:\"0AFF\"\n"
                "call_in_event GetDeviceCode value=5\n"
                "event OnSwipeImage delay=0 step=2 quality=3 width=65535 height=1 length=9 image=null\n"
                "event OnTemplateReady delay=0 params=1,2,3,4 text=\"TPL\"\n"
                "call MatchTemplate template=\"TPL\" feature=\"F\" score=90\n");
    CreateConnected();
    short code = 0;
    sink.onEvent = [&] {
        if (sink.events.size() == 1)
            ctrl->GetDeviceCode(&code);
    };
    short result = -1;
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    EXPECT_EQ(result, 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(sink.events.empty());
    ASSERT_TRUE(PumpUntil([&] { return !sink.events.empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 3; }));
    PumpFor(100);
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(sink.events[0].id, DISPID_ONSWIPEIMAGE);
    EXPECT_EQ(sink.events[0].text, L"0AFF");
    EXPECT_EQ(sink.events[0].numbers, (std::vector<long>{4, 2, 1, 1, 0}));
    EXPECT_EQ(sink.events[1].text, std::nullopt);
    EXPECT_EQ(sink.events[1].numbers, (std::vector<long>{9, -1, 1, 2, 3}));
    EXPECT_EQ(sink.events[2].id, DISPID_ONTEMPLATEREADY);
    EXPECT_EQ(sink.events[2].text, L"TPL");
    EXPECT_EQ(sink.events[2].numbers, (std::vector<long>{1, 2, 3, 4}));
    short score = 0;
    ASSERT_EQ(ctrl->MatchTemplate(CComBSTR(L"TPL"), CComBSTR(L"F"), &score), S_OK);
    EXPECT_EQ(score, 90);
    EXPECT_EQ(
        After(JournalLines(), "Advise"),
        (std::vector<std::string>{"StartGetTemplate", "Fire OnSwipeImage 1 0", "GetDeviceCode", "Fire OnSwipeImage 2 3",
                                  "Fire OnTemplateReady", "MatchTemplate \"TPL\" \"F\""}));
}

TEST_F(SimReaderTest, ASpeedFactorShortensTheDelays)
{
    UseScenario("speed 20\ncall StartGetFeature result=0\nevent OnFeatureReady delay=4000 params=0,0,0,0 text=x\n");
    CreateConnected();
    short result = -1;
    ASSERT_EQ(ctrl->StartGetFeature(&result), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return !sink.events.empty(); }, 1500));
}

// A program that departs from the script: each step is a call with the answer it expects,
// then the journal (after Advise) tells what the replay made of it.
struct DepartureCase
{
    const char* name;
    std::string script;
    std::function<void(IQuorlCtrl&)> program;
    std::vector<std::string> journal;
};

void PrintTo(const DepartureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplayDeparture : public SimReaderTest, public ::testing::WithParamInterface<DepartureCase>
{
};

TEST_P(ReplayDeparture, IsJournaledAnsweredFromTheScenarioAndResynchronised)
{
    const DepartureCase& c = GetParam();
    UseScenario(c.script);
    CreateConnected();
    c.program(*ctrl);
    PumpFor(300);
    EXPECT_EQ(After(JournalLines(), "Advise"), c.journal);
}

short Result(HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*method)(short*), IQuorlCtrl& ctrl)
{
    short result = 12345;
    (ctrl.*method)(&result);
    return result;
}

std::wstring Name(IQuorlCtrl& ctrl, short code)
{
    CComBSTR name;
    ctrl.GetDeviceName(code, &name);
    return std::wstring(name.View());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayDeparture,
    ::testing::Values(
        DepartureCase{"AnotherMethod",
                      "result AutoSelectDevice -9\ncall OpenDevice result=-1\ncall CloseDevice result=2\n",
                      [](IQuorlCtrl& c) {
                          EXPECT_EQ(Result(&IQuorlCtrl::AutoSelectDevice, c), -9); // the scenario's answer
                          EXPECT_EQ(Result(&IQuorlCtrl::OpenDevice, c), -1);       // back on the script
                          EXPECT_EQ(Result(&IQuorlCtrl::CloseDevice, c), 2);
                      },
                      {"Departure AutoSelectDevice", "OpenDevice", "CloseDevice"}},
        DepartureCase{"OtherArguments",
                      "call GetDeviceName code=3 text=Recorded\n",
                      [](IQuorlCtrl& c) {
                          EXPECT_EQ(Name(c, 5), L"Alpha Swipe Sensor");
                          EXPECT_EQ(Name(c, 3), L"Recorded");
                      },
                      {"Departure GetDeviceName 5", "GetDeviceName 3"}},
        DepartureCase{"ACallLeftOut",
                      "call GetPid value=1\ncall GetVid value=2\ncall GetDeviceCode value=3\n",
                      [](IQuorlCtrl& c) {
                          LONG pid = 0;
                          c.GetPid(&pid);
                          EXPECT_EQ(Result(&IQuorlCtrl::GetDeviceCode, c), 3);
                      },
                      {"GetPid", "Missed GetVid", "GetDeviceCode"}},
        DepartureCase{
            "ACallBeforeTheEventsCame",
            "call StartGetFeature result=0\n"
            "event OnSwipeImage delay=5000 step=1 quality=0 width=1 height=1 length=2 image=hex:00\n"
            "event OnFeatureReady delay=0 params=0,0,0,0 text=F\n"
            "call StopGetFeature result=4\n",
            [](IQuorlCtrl& c) {
                EXPECT_EQ(Result(&IQuorlCtrl::StartGetFeature, c), 0);
                EXPECT_EQ(Result(&IQuorlCtrl::StopGetFeature, c), 4);
            },
            {"StartGetFeature", "Skipped Fire OnSwipeImage 1 0", "Skipped Fire OnFeatureReady", "StopGetFeature"}},
        DepartureCase{"ACallInsideAnEventNotMade",
                      "call StartGetFeature result=0\n"
                      "event OnSwipeImage delay=0 step=1 quality=0 width=1 height=1 length=2 image=hex:00\n"
                      "call_in_event GetDeviceCode value=5\n"
                      "event OnFeatureReady delay=0 params=0,0,0,0 text=F\n",
                      [](IQuorlCtrl& c) { Result(&IQuorlCtrl::StartGetFeature, c); },
                      {"StartGetFeature", "Fire OnSwipeImage 1 0", "Missed GetDeviceCode", "Fire OnFeatureReady"}},
        DepartureCase{"AStartTheRecordingNeverMade",
                      "call OpenDevice result=1\n",
                      [](IQuorlCtrl& c) {
                          EXPECT_EQ(Result(&IQuorlCtrl::StartGetTemplate, c), 0); // no events follow
                          EXPECT_EQ(Result(&IQuorlCtrl::OpenDevice, c), 1);
                          EXPECT_EQ(Result(&IQuorlCtrl::OpenDevice, c), 0);
                      },
                      {"Departure StartGetTemplate", "OpenDevice", "Departure OpenDevice"}}),
    [](const auto& info) { return std::string(info.param.name); });

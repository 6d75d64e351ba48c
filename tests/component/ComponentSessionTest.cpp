// The reader component driven through its contract: every called method through the
// vtable slot the contract gives it (not through the C++ declaration), every event through
// CDispEventSink, each checked against the simulated reader's journal and scenario.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VemraQuorl.h"
#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"
#include "classlib/DispEventSink.h"
#include "tests/harness/CallLog.h"
#include "tests/component/ReaderContract.h"
#include "tests/component/SimulatedReader.h"

namespace
{
// A value of its own for everything the reader reports.
constexpr char kScenario[] = R"(# every value distinct, so that a call answered by the wrong method shows
device 7 "Seven"
device -2 "Minus \"Two\""
device 300 null
result OpenDevice 101
result CloseDevice 102
result StartGetFeature 103
result StopGetFeature 104
result StartGetTemplate 105
result StopGetTemplate 106
result AutoSelectDevice 114
result InitDevice 120
result UninitDevice 121
result OpenDeviceEx 0x7ABC8123
serial "SN-\u{4E2D}42"
device_id "ID-29"
pid 0x12345678
vid -305419896
device_code 909
sensor_count -17
query_value 1213
score 87
template "TPL-\u{6A21}\u{677F}"
feature "FEAT 9"
ready_delay 10
swipe template step=4 quality=15 width=40000 height=12 length=9 delay=10 image=hex:0123456789
swipe template step=5 quality=2 width=2 height=1 length=4 delay=10 image=fill:7F
swipe feature step=-1 quality=3 width=1 height=1 length=0 delay=10 image=null
)";

// Sets up what the tests share for the whole run: COM on the main thread and the simulated
// reader's files, written from kScenario. The fixture reaches the journal through it.
class ReaderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The tests receive the reader's events by pumping messages on this thread, so it enters a
        // single-threaded apartment.
        ASSERT_HRESULT_SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        files = std::make_unique<SimulatedReaderFiles>(kScenario);
    }
    void TearDown() override
    {
        // Dropped here explicitly, because gtest deletes the environment after TearDown, when COM
        // is already shut down.
        files.reset();
        ::CoUninitialize();
    }
    std::unique_ptr<SimulatedReaderFiles> files;
};
// gtest owns the object; this pointer is just for access, and files is set only between SetUp and
// TearDown.
ReaderEnvironment* const g_reader =
    static_cast<ReaderEnvironment*>(::testing::AddGlobalTestEnvironment(new ReaderEnvironment));

// The receiver behind the sink. Each handler records the thread it runs on and passes its
// arguments to Note, whose result goes back as the handler's HRESULT. The tests read the notes
// from calls.
class ReaderEvents : public CallLog
{
public:
    // The order is length, width, height, step, quality, unlike a swipe line of the scenario,
    // which begins with step and quality.
    HRESULT OnSwipeImage(BSTR image, long length, short width, short height, short step, short quality)
    {
        threads.insert(::GetCurrentThreadId());
        return Note(L"OnSwipeImage", image, length, width, height, step, quality);
    }
    HRESULT OnFeatureReady(BSTR feature, long p1, long p2, long p3, long p4)
    {
        threads.insert(::GetCurrentThreadId());
        return Note(L"OnFeatureReady", feature, p1, p2, p3, p4);
    }
    HRESULT OnTemplateReady(BSTR templ, long p1, long p2, long p3, long p4)
    {
        threads.insert(::GetCurrentThreadId());
        return Note(L"OnTemplateReady", templ, p1, p2, p3, p4);
    }

    using Sink = CDispEventSink<ReaderEvents>;
    // Maps the contract's event numbers to the handlers. Being constexpr, the table has its
    // numbers looked up at compile time.
    static constexpr Sink::Entry kEntries[] = {
        Sink::Bind<&ReaderEvents::OnSwipeImage>(EventNumber("OnSwipeImage")),
        Sink::Bind<&ReaderEvents::OnFeatureReady>(EventNumber("OnFeatureReady")),
        Sink::Bind<&ReaderEvents::OnTemplateReady>(EventNumber("OnTemplateReady")),
    };

    // A set, so that many events on one thread leave a single element and a second thread shows as
    // another.
    std::set<DWORD> threads;
};

class ComponentSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the reader is created, so that its "Created" and "Advise" lines count as
        // this test's own.
        m_start = g_reader->files->JournalLines().size();
        ASSERT_HRESULT_SUCCEEDED(::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                                    reinterpret_cast<void**>(&ctrl)))
            << "the simulated reader is not registered";
        ASSERT_HRESULT_SUCCEEDED(sink.Advise(ctrl));
    }

    // Calls a method through the vtable slot of its contract number.
    template <class... A> HRESULT Call(std::string_view method, A... args)
    {
        const int number = MethodNumber(method);
        if (number == 0)
        {
            ADD_FAILURE() << "no such method: " << method;
            return E_FAIL;
        }
        constexpr int kFirstSlot = 7; // after IUnknown's and IDispatch's methods
        using Method = HRESULT(STDMETHODCALLTYPE*)(IQuorlCtrl*, A...);
        void* const* vtable = *reinterpret_cast<void* const* const*>(ctrl.get());
        return reinterpret_cast<Method>(vtable[kFirstSlot + number - 1])(ctrl.get(), args...);
    }

    // The journal lines written since this test began.
    std::vector<std::string> Journal() const
    {
        std::vector<std::string> lines = g_reader->files->JournalLines();
        // The min keeps the range valid if the journal has become shorter than at the start; the
        // result is then empty.
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_start, lines.size())));
        return lines;
    }

    // Disconnects and releases the reader, which is destroyed by the last Release and not before.
    void Finish()
    {
        sink.Unadvise();
        const std::vector<std::string> connected = Journal();
        // Protects back() below. This assertion leaves just Finish, which is why the tests call it
        // inside ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(connected.empty());
        EXPECT_EQ(connected.back(), "Unadvise");
        ctrl.Release();
        const std::vector<std::string> released = Journal();
        // The release may add one line and no more. With a reference still held somewhere,
        // "Destroyed" would not appear.
        EXPECT_EQ(released.size(), connected.size() + 1);
        EXPECT_EQ(released.back(), "Destroyed");
    }

    // Calls each getter with an empty out-value and checks what it reports.
    template <class Storage, class Expected, std::size_t N>
    void ExpectOuts(const std::pair<const char*, Expected> (&getters)[N], std::vector<std::string>& journal)
    {
        for (const auto& [method, expected] : getters)
        {
            Storage value{};
            Call(method, &value);
            EXPECT_EQ(Read(value), expected) << method;
            journal.push_back(method);
        }
    }
    static std::wstring_view Read(const CComBSTR& text) { return text.View(); }
    template <class N> static N Read(N number) { return number; }

    CComPtr<IQuorlCtrl> ctrl;
    ReaderEvents events;
    // Declared after events and ctrl, so that it is destroyed before them, while the receiver and
    // the reader still exist.
    ReaderEvents::Sink sink{events, DIID__IQuorlCtrlEvents, LIBID_VemraQuorlLib, 1, 0, ReaderEvents::kEntries};

private:
    // The length of the journal when the test began; Journal leaves out that many lines.
    std::size_t m_start = 0;
};

// Differs from every short the scenario reports, so an out-value left untouched is noticed.
constexpr short kUnset = 0x5A5A;

TEST_F(ComponentSession, EveryCalledMethodReachesItsSlot)
{
    std::vector<std::string> journal = {"Created", "Advise"};

    const std::pair<const char*, short> shortOuts[] = {
        {"OpenDevice", 101},         {"CloseDevice", 102},      {"StartGetFeature", 103}, {"StopGetFeature", 104},
        {"StartGetTemplate", 105},   {"StopGetTemplate", 106},  {"GetDeviceCode", 909},   {"QueryDeviceValue1", 1213},
        {"QueryDeviceValue2", 1213}, {"AutoSelectDevice", 114}, {"GetSensorCount", -17},  {"InitDevice", 120},
        {"UninitDevice", 121},
    };
    const std::pair<const char*, long> longOuts[] = {{"GetPid", 0x12345678}, {"GetVid", -0x12345678}};
    const std::pair<const char*, std::wstring_view> stringOuts[] = {{"GetSerialNumber", L"SN-\u4E2D"
                                                                                        L"42"},
                                                                    {"GetDeviceId", L"ID-29"}};
    ExpectOuts<short>(shortOuts, journal);
    ExpectOuts<long>(longOuts, journal);
    ExpectOuts<CComBSTR>(stringOuts, journal);

    std::array<short, 256> codes{};
    short count = kUnset;
    Call("EnumDevices", codes.data(), &count);
    EXPECT_EQ(count, 3);
    std::array<short, 256> expectedCodes{7, -2, 300};
    EXPECT_EQ(codes, expectedCodes);
    journal.push_back("EnumDevices");

    const struct
    {
        short code;
        const wchar_t* name; // nullptr: a null string
        const char* line;
    } names[] = {{7, L"Seven", "GetDeviceName 7"},
                 {-2, L"Minus \"Two\"", "GetDeviceName -2"},
                 {300, nullptr, "GetDeviceName 300"}};
    for (const auto& n : names)
    {
        CComBSTR name(L"unset");
        Call("GetDeviceName", n.code, &name);
        EXPECT_EQ(name.IsNull(), n.name == nullptr) << n.line;
        EXPECT_EQ(name.View(), n.name ? n.name : L"") << n.line;
        journal.push_back(n.line);
    }

    Call("SelectDevice", static_cast<short>(-2));
    Call("SetSensorIndex", static_cast<short>(40000)); // reaches the reader as -25536
    journal.insert(journal.end(), {"SelectDevice -2", "SetSensorIndex -25536"});

    CComBSTR templ(L"T\"1\\"), feature(L"F\r\n\u4E2D");
    short score = kUnset;
    Call("MatchTemplate", static_cast<BSTR>(templ), static_cast<BSTR>(feature), &score);
    EXPECT_EQ(score, 87);
    journal.push_back(R"(MatchTemplate "T\"1\\" "F\r\n)"
                      "\xE4\xB8\xAD\"");

    const HRESULT status = Call("OpenDeviceEx", 1L);
    EXPECT_EQ(status, static_cast<HRESULT>(0x7ABC8123));
    EXPECT_EQ(static_cast<short>(status & 0xFFFF), -32477) << "the result code is the low 16 bits";
    Call("CloseDeviceEx");
    journal.insert(journal.end(), {"OpenDeviceEx 1", "CloseDeviceEx"});

    ASSERT_NO_FATAL_FAILURE(Finish());
    journal.insert(journal.end(), {"Unadvise", "Destroyed"});
    EXPECT_EQ(Journal(), journal);
    EXPECT_TRUE(events.calls.empty()) << "stopped captures fired events";
}

TEST_F(ComponentSession, EventsArriveOnThisThreadThroughTheSink)
{
    short result = kUnset;
    Call("StartGetTemplate", &result);
    EXPECT_EQ(result, 105);
    EXPECT_TRUE(events.calls.empty()) << "an event fired inside the call";
    EXPECT_TRUE(PumpMessagesUntil([&] { return events.calls.size() >= 3; }, 10000)) << "enrolment did not complete";

    result = kUnset;
    Call("StartGetFeature", &result);
    EXPECT_EQ(result, 103);
    EXPECT_TRUE(PumpMessagesUntil([&] { return events.calls.size() >= 5; }, 10000)) << "capture did not complete";

    const std::vector<std::wstring> expected = {
        LR"(OnSwipeImage("0123456789",9,-25536,12,4,15))",
        LR"(OnSwipeImage("7F7F",4,2,1,5,2))",
        L"OnTemplateReady(\"TPL-\u6A21\u677F\",0,0,0,0)",
        LR"(OnSwipeImage(null,0,1,1,-1,3))",
        LR"(OnFeatureReady("FEAT 9",0,0,0,0))",
    };
    EXPECT_EQ(events.calls, expected);
    EXPECT_EQ(events.threads, std::set<DWORD>{::GetCurrentThreadId()});

    ASSERT_NO_FATAL_FAILURE(Finish());
    const std::vector<std::string> journal = {
        "Created",
        "Advise",
        "StartGetTemplate",
        "Fire OnSwipeImage 4 15",
        "Fire OnSwipeImage 5 2",
        "Fire OnTemplateReady",
        "StartGetFeature",
        "Fire OnSwipeImage -1 3",
        "Fire OnFeatureReady",
        "Unadvise",
        "Destroyed",
    };
    EXPECT_EQ(Journal(), journal);
}
} // namespace

// Faults a scenario switches on, for testing what checks a component: a call that hangs or
// crashes, events from another thread or in the wrong order, an object that is never freed.
#include "SimReaderFixture.h"

#include "component/QuorlDispIds.h"
#include "tests/harness/I386Route.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

// One call of each kind: a result code, a number, a text out, texts in, a reserved method.
struct FaultCall
{
    const char* method;
    const char* line; // its journal line
    // Makes the call; whether it answered as the default scenario does.
    bool (*answeredAsUsual)(IQuorlCtrl& ctrl);
};

void PrintTo(const FaultCall& c, std::ostream* os)
{
    *os << c.method;
}

namespace
{

const FaultCall kCalls[] = {
    {"StartGetTemplate", "StartGetTemplate",
     [](IQuorlCtrl& ctrl) {
         short result = -1;
         return ctrl.StartGetTemplate(&result) == S_OK && result == 0;
     }},
    {"GetPid", "GetPid",
     [](IQuorlCtrl& ctrl) {
         LONG pid = 0;
         return ctrl.GetPid(&pid) == S_OK && pid == 0x5678;
     }},
    {"GetDeviceName", "GetDeviceName 5",
     [](IQuorlCtrl& ctrl) {
         CComBSTR name;
         return ctrl.GetDeviceName(5, &name) == S_OK && name.View() == L"Alpha Swipe Sensor";
     }},
    {"MatchTemplate", R"(MatchTemplate "T" "F")",
     [](IQuorlCtrl& ctrl) {
         short score = -1;
         return ctrl.MatchTemplate(CComBSTR(L"T"), CComBSTR(L"F"), &score) == S_OK && score == 80;
     }},
    {"Reserved08", "Reserved08", [](IQuorlCtrl& ctrl) { return ctrl.Reserved08() == S_OK; }},
};

constexpr int kHangMs = 600;
// Another method's hang, which must not delay the call.
constexpr const char* kOtherHang = "hang Reserved34 20000\n";
constexpr auto kOtherHangTime = std::chrono::milliseconds(20000);

// How a crashing child ends: with the exception's code when the fault lies in the module
// expected (and, where the platform says, is a write at address 0), with kOtherFault otherwise.
constexpr DWORD kOtherFault = 0xE0000F01;
constexpr DWORD kNoCrash = 0xE0000F02;
HMODULE g_faultingModule = nullptr;

// Reached only when no handler on the way (the component's own, the test's) took the fault.
LONG WINAPI EndWithTheFault(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(record.ExceptionAddress), &module);
    const bool writeAtNull =
        record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION ||
        (record.NumberParameters >= 2 && record.ExceptionInformation[0] == 1 && record.ExceptionInformation[1] == 0);
    const bool expected = module == g_faultingModule && writeAtNull;
    ::TerminateProcess(::GetCurrentProcess(), expected ? record.ExceptionCode : kOtherFault);
    return EXCEPTION_CONTINUE_SEARCH;
}

// A write at address 0 in this program's code.
void WriteAtNull()
{
    volatile int* volatile target = nullptr;
    *target = 0;
}

} // namespace

using FaultCallTest = SimReaderTableTest<FaultCall>;

TEST_P(FaultCallTest, HangsForItsTimeAfterItsJournalLineThenAnswersAsUsual)
{
    const FaultCall& c = GetParam();
    UseScenario(std::string("hang ") + c.method + " " + std::to_string(kHangMs) + "\n" + kOtherHang);
    ASSERT_EQ(Create(), S_OK);
    // A hang that pumped messages would take this one from the queue.
    constexpr UINT kProbe = WM_APP + 77;
    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), kProbe, 0, 0));

    std::atomic<bool> returned{false};
    bool lineWhileHung = false;
    std::thread watcher([&] {
        while (!returned)
        {
            const auto journal = JournalLines();
            if (std::find(journal.begin(), journal.end(), c.line) != journal.end())
            {
                lineWhileHung = !returned;
                return;
            }
            ::Sleep(10);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const bool usual = c.answeredAsUsual(*ctrl);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    returned = true;
    watcher.join();

    EXPECT_TRUE(usual);
    EXPECT_GE(elapsed, std::chrono::milliseconds(kHangMs));
    EXPECT_LT(elapsed, kOtherHangTime) << "another method's hang delayed the call";
    EXPECT_TRUE(lineWhileHung) << "the journal line comes before the hang";
    MSG msg;
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, kProbe, kProbe, PM_REMOVE)) << "the hang pumped messages";
}

// The component's fault must end the process as a write at address 0 in the test's own code
// does: an access violation, which 32-bit code run through qemu-i386 reports as an illegal
// instruction (harness::NullWriteCode32).
TEST_P(FaultCallTest, CrashesInsideTheComponentAfterItsJournalLine)
{
    const FaultCall& c = GetParam();
    UseScenario(std::string("crash ") + c.method + "\n");
    const DWORD nullWrite = ExitCodeInChild([] {
        g_faultingModule = ::GetModuleHandleW(nullptr);
        ::SetUnhandledExceptionFilter(EndWithTheFault);
        WriteAtNull();
        ::TerminateProcess(::GetCurrentProcess(), kNoCrash);
    });
    // Checked after both children: each child runs the test up to its own.
    const DWORD code = ExitCodeInChild([&] {
        g_faultingModule = SimReaderModule();
        ::SetUnhandledExceptionFilter(EndWithTheFault);
        if (Create() == S_OK)
            c.answeredAsUsual(*ctrl);
        ::TerminateProcess(::GetCurrentProcess(), kNoCrash);
    });
    const DWORD expected = sizeof(void*) == 4 ? harness::NullWriteCode32() : EXCEPTION_ACCESS_VIOLATION;
    EXPECT_EQ(nullWrite, expected) << std::hex << nullWrite;
    EXPECT_EQ(code, nullWrite) << std::hex << code;
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"Created", c.line}));
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultCallTest, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.method); });

struct EventThreadCase
{
    const char* value;
    bool own; // the object's own thread, else the creating one
};

void PrintTo(const EventThreadCase& c, std::ostream* os)
{
    *os << c.value;
}

using EventThreadTest = SimReaderTableTest<EventThreadCase>;

// The first event's handler starts a capture in place of the enrolment, from the thread it is
// called on; the capture's events come all the same, with their delays.
TEST_P(EventThreadTest, EventsComeOnTheThreadTheScenarioNames)
{
    const EventThreadCase& c = GetParam();
    UseScenario(std::string("event_thread ") + c.value +
                "\nready_delay 30\nswipe template delay=0\nswipe template delay=0\nswipe feature delay=30\n");
    CreateConnected();
    short result = -1;
    bool restarted = false;
    sink.onEvent = [&] {
        if (!std::exchange(restarted, true))
            ctrl->StartGetFeature(&result);
    };
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 3; }));
    PumpFor(200);

    EXPECT_EQ(Ids(sink.events), (std::vector<DISPID>{DISPID_ONSWIPEIMAGE, DISPID_ONSWIPEIMAGE, DISPID_ONFEATUREREADY}));
    const DWORD creating = ::GetCurrentThreadId();
    for (const RecordedEvent& event : sink.events)
    {
        if (c.own)
        {
            EXPECT_NE(event.thread, creating);
            EXPECT_EQ(event.thread, sink.events[0].thread) << "one thread of the object's";
        }
        else
        {
            EXPECT_EQ(event.thread, creating);
        }
    }
    EXPECT_EQ(FireLines(JournalLines()),
              (std::vector<std::string>{"Fire OnSwipeImage 1 0", "Fire OnSwipeImage 1 0", "Fire OnFeatureReady"}));
}

INSTANTIATE_TEST_SUITE_P(Threads, EventThreadTest,
                         ::testing::Values(EventThreadCase{"creating", false}, EventThreadCase{"other", true}),
                         [](const auto& info) { return std::string(info.param.value); });

struct ReadyFirstCase
{
    const char* name;
    HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*start)(short*);
    std::vector<std::string> fired;
};

void PrintTo(const ReadyFirstCase& c, std::ostream* os)
{
    *os << c.name;
}

using ReadyFirstTest = SimReaderTableTest<ReadyFirstCase>;

TEST_P(ReadyFirstTest, TheReadyEventLeadsItsSwipes)
{
    const ReadyFirstCase& c = GetParam();
    UseScenario("ready_first\nready_delay 0\n");
    CreateConnected();
    short result = -1;
    ASSERT_EQ((ctrl.get()->*c.start)(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= c.fired.size(); }));
    PumpFor(300);
    ASSERT_EQ(sink.events.size(), c.fired.size());
    EXPECT_NE(sink.events.front().id, DISPID_ONSWIPEIMAGE);
    EXPECT_EQ(FireLines(JournalLines()), c.fired);
}

INSTANTIATE_TEST_SUITE_P(Starts, ReadyFirstTest,
                         ::testing::Values(ReadyFirstCase{"Enrolment",
                                                          &IQuorlCtrl::StartGetTemplate,
                                                          {"Fire OnTemplateReady", "Fire OnSwipeImage 1 0",
                                                           "Fire OnSwipeImage 2 0", "Fire OnSwipeImage 3 0"}},
                                           ReadyFirstCase{"Capture",
                                                          &IQuorlCtrl::StartGetFeature,
                                                          {"Fire OnFeatureReady", "Fire OnSwipeImage 1 0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeakCase
{
    const char* name;
    const char* scenario;
    HRESULT canUnload; // DllCanUnloadNow once the caller has released the object
    std::vector<std::string> journal;
};

void PrintTo(const LeakCase& c, std::ostream* os)
{
    *os << c.name;
}

using LeakTest = SimReaderTableTest<LeakCase>;

// In a child, whose DLL is left in use: the other tests of this process go on with theirs free.
TEST_P(LeakTest, TheLastReleaseFreesTheObjectUnlessItLeaks)
{
    const LeakCase& c = GetParam();
    UseScenario(c.scenario);
    const DWORD code = ExitCodeInChild([&] {
        if (Create() == S_OK)
            ctrl.Release();
        ::TerminateProcess(::GetCurrentProcess(), static_cast<DWORD>(SimReaderCanUnloadNow()));
    });
    EXPECT_EQ(code, static_cast<DWORD>(c.canUnload));
    EXPECT_EQ(JournalLines(), c.journal);
}

INSTANTIATE_TEST_SUITE_P(Objects, LeakTest,
                         ::testing::Values(LeakCase{"Leaked", "leak_object\n", S_FALSE, {"Created"}},
                                           LeakCase{"Freed", "", S_OK, {"Created", "Destroyed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

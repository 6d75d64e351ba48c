// The device buttons of TestVemraQuorl: automatic opening with its refusals and failures,
// closing, and the ways the dialog ends with or without an open reader.
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

using namespace testvemraquorl_e2e;

namespace
{

// Presses the program's device buttons against a scripted reader and checks three results
// together: the bytes added to the log box, the message boxes shown, and the component calls
// recorded in a journal. A test takes a journal mark before an action and compares the calls made
// since then, so earlier calls do not count. Directives appended to kBaseScenario change what the
// reader reports or make one call fail. Expected texts that hold Chinese are written as UTF-8 and
// pass through Cp936 before the comparison with the window's bytes.
const std::vector<std::string> kCloseCalls = {"CloseDevice", "UninitDevice"};

TEST(TestAutoOpen, LogsTheDetailBlockInCallOrderThenClosesOnRequest)
{
    TestRun run(kBaseScenario);
    const size_t mark = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(id::AutoOpen), Cp936(BaseOpenLog()));
    EXPECT_EQ(run.CallsSince(mark), kOpenCalls);
    EXPECT_EQ(run.Log(), Cp936(std::string(kBaseStartupLog) + BaseOpenLog()));
    // The identifier line is code page 936 text with its full-width colon.
    EXPECT_NE(
        run.Log().find("\xB5\xB1\xC7\xB0\xC9\xE8\xB1\xB8\xB5\xC4\xC9\xE8\xB1\xB8\xB1\xEA\xCA\xB6\xCE\xAA\xA3\xBA"),
        std::string::npos);

    const size_t closing = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(id::CloseDevice), "Close device\r\n" + kSeparator);
    EXPECT_EQ(run.CallsSince(closing), kCloseCalls);

    // Closed: the next automatic open goes to the component again.
    const size_t reopening = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(id::AutoOpen), Cp936(BaseOpenLog()));
    EXPECT_EQ(run.CallsSince(reopening), kOpenCalls);
}

TEST(TestAutoOpen, DetailBlockShowsNullStringsEmptyAndNumbersWithTheirWidths)
{
    // The appended directives win over the base scenario's values. The numbers test sign and
    // width: -1 must print as -1 and not as a large unsigned value, and 0x7FFFFFFF must print as
    // 2147483647, which a cut to 16 bits would lose.
    TestRun run(std::string(kBaseScenario) + "serial null\ndevice_id null\npid -1\nvid 0x7FFFFFFF\ndevice_code -5\n");
    EXPECT_EQ(run.ClickAndLog(id::AutoOpen),
              Cp936("Deivce COM init successfully\r\n" + kSeparator +
                    "Device info:\r\nsn:\r\n当前设备的设备标识为：\r\npid:-1\r\nvid:2147483647\r\nDeviceCode:-5\r\n" +
                    kSeparator));
}

TEST(TestAutoOpen, TextsAreFormattedVerbatim)
{
    // The percent signs show that the serial is used as data: were the finished line formatted a
    // second time, %s and %d would be replaced. The empty device_id must give the same bare line
    // as a null one.
    TestRun run(std::string(kBaseScenario) + "serial \"%s%d 100%\"\ndevice_id \"\"\n");
    const std::string added = run.ClickAndLog(id::AutoOpen);
    EXPECT_NE(added.find("sn:%s%d 100%\r\n"), std::string::npos) << Utf8(added);
    EXPECT_NE(added.find(Cp936("当前设备的设备标识为：\r\n")), std::string::npos) << Utf8(added);
}

// A failed automatic open: what the scenario makes fail, what is logged (UTF-8), the box
// shown (empty: none), and the calls made.
struct OpenFailure
{
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* scenario;
    std::string log;
    // Compared with the box's bytes without conversion, so it has to stay ASCII.
    std::string box;
    // In call order, ending with the call that fails, which proves that no later step was tried.
    std::vector<std::string> calls;
};

void PrintTo(const OpenFailure& row, std::ostream* out)
{
    *out << row.name;
}

class TestAutoOpenFailure : public testing::TestWithParam<OpenFailure>
{
};

TEST_P(TestAutoOpenFailure, StopsWithItsMessageAndLeavesNoReaderOpen)
{
    const OpenFailure& failure = GetParam();
    TestRun run(std::string(kBaseScenario) + failure.scenario);
    auto& program = run.Program();
    const std::string log = run.Log();
    const size_t mark = run.JournalMark();
    program.Click(id::AutoOpen);
    // The box is modal, so it is dismissed before the log and the calls are read; until then the
    // button's handler has not finished.
    if (!failure.box.empty())
    {
        const harness::MessageBoxWindow box = program.WaitForMessageBox();
        EXPECT_EQ(box.textBytes, failure.box);
        EXPECT_EQ(harness::GetTextBytes(box.hwnd), kProgramName);
        EXPECT_TRUE(box.hasIcon);
        EXPECT_EQ(box.owner, program.Dialog());
        program.Dismiss(box);
    }
    // Catches an unexpected box in the rows that name none, and a second box in the row that names
    // one.
    EXPECT_FALSE(program.FindMessageBox().has_value());
    EXPECT_EQ(run.LogSince(log), Cp936(failure.log));
    EXPECT_EQ(run.CallsSince(mark), failure.calls);
    // Nothing is open: closing only uninitialises.
    EXPECT_EQ(run.ClickAndCalls(id::CloseDevice), std::vector<std::string>{"UninitDevice"});
}

INSTANTIATE_TEST_SUITE_P(
    Results, TestAutoOpenFailure,
    testing::Values(
        OpenFailure{"NoReaderChosen", "result AutoSelectDevice -1\n", "", "No find a device!", {"AutoSelectDevice"}},
        OpenFailure{"InitFails",
                    "result InitDevice -4\n",
                    "Deivce COM init failure:-4\r\n",
                    "",
                    {"AutoSelectDevice", "InitDevice"}},
        OpenFailure{"OpenFailsAfterInit",
                    "result OpenDevice -32768\n",
                    "Deivce COM init successfully\r\nDeivce COM init failure:-32768\r\n",
                    "",
                    {"AutoSelectDevice", "InitDevice", "OpenDevice"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The program must refuse from its own state: the box appears while log and journal stay
// unchanged, and the reader opened first remains usable.
TEST(TestAutoOpen, SecondPressWhileOpenIsRefusedWithoutAnyComponentCall)
{
    TestRun run(kBaseScenario);
    auto& program = run.Program();
    run.AutoOpen();
    const std::string log = run.Log();
    const size_t mark = run.JournalMark();
    program.Click(id::AutoOpen);
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    EXPECT_EQ(box.textBytes, "A being used device,please close device firstly!");
    EXPECT_EQ(harness::GetTextBytes(box.hwnd), kProgramName);
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.owner, program.Dialog());
    program.Dismiss(box);
    EXPECT_EQ(run.Log(), log);
    EXPECT_TRUE(run.CallsSince(mark).empty());
    // Still open: closing closes it.
    EXPECT_EQ(run.ClickAndCalls(id::CloseDevice), kCloseCalls);
}

TEST(TestCloseDevice, WithNothingOpenStillUninitialisesAndLogsBothLines)
{
    TestRun run(kBaseScenario);
    const size_t mark = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(id::CloseDevice), "Close device\r\n" + kSeparator);
    EXPECT_EQ(run.CallsSince(mark), std::vector<std::string>{"UninitDevice"});
    // A second press gives the same lines, so closing does not depend on an earlier open or close.
    EXPECT_EQ(run.ClickAndLog(id::CloseDevice), "Close device\r\n" + kSeparator);
}

TEST(TestAutoOpen, NeedsNeitherAListedReaderNorTheEventConnection)
{
    TestRun run(std::string(kBaseScenario) + "device_count 0\nno_events\n");
    run.JournalMark();
    // Reads the journal from its beginning. With no_events the start-up makes no event connection,
    // so creation is followed directly by the listing.
    EXPECT_EQ(run.CallsSince(0), (std::vector<std::string>{"Created", "EnumDevices"}));
    const size_t mark = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(id::AutoOpen), Cp936(BaseOpenLog()));
    EXPECT_EQ(run.CallsSince(mark), kOpenCalls);
    const size_t ending = run.JournalMark();
    EXPECT_TRUE(run.Program().Close());
    // No Unadvise is expected here because no connection was made; the endings tested below, which
    // run on the base scenario, include it.
    EXPECT_EQ(run.CallsSince(ending), (std::vector<std::string>{"CloseDevice", "UninitDevice", "Destroyed"}));
}

using Ending = harness::DialogEnding;
using TestEnding = harness::DialogEndingTest;

TEST_P(TestEnding, ClosesAnOpenReaderOnceAndReleasesTheComponent)
{
    harness::ExpectEnding<TestRun>(kBaseScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TestEnding,
    testing::Values(
        Ending{"OkWithOpenReader", IDOK, true, {"CloseDevice", "Unadvise", "Destroyed"}},
        Ending{"OkWithoutReader", IDOK, false, {"Unadvise", "Destroyed"}},
        Ending{"ExitWithOpenReader", IDCANCEL, true, {"CloseDevice", "UninitDevice", "Unadvise", "Destroyed"}},
        Ending{"ExitWithoutReader", IDCANCEL, false, {"UninitDevice", "Unadvise", "Destroyed"}},
        Ending{"CloseBoxWithOpenReader", 0, true, {"CloseDevice", "UninitDevice", "Unadvise", "Destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

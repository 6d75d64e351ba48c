// Start-up of TestVemraQuorl: the readers listed, the counts that list nothing, a component
// that cannot be created, and the log's own behaviour.
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "imaging/PreviewMessage.h"
#include "tests/TestVemraQuorl/e2e/ProgramFile.h"
#include "tests/harness/Poll.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/Scenario.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testvemraquorl_e2e;

namespace
{

std::vector<std::string> Calls(const TestRun& run)
{
    return run.CallsSince(0);
}

// Counts the calls that start with the prefix: rfind with position 0 tries a match only at the
// beginning. "GetDeviceName " therefore counts every name request, and "GetDeviceName 0" only
// those for code 0, as no other code is written with a leading zero.
long CountOf(const std::vector<std::string>& calls, std::string_view prefix)
{
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// The program these tests drive is the build they are meant to drive: the shipped 32-bit
// one whenever the test tree names the i686 build.
TEST(TestProgramFile, IsOfTheSizeTheTestsAreBuiltToDrive)
{
    EXPECT_EQ(harness::ProgramBits(TestExePath()), QUORL_PROGRAM_BITS) << harness::WideToUtf8(TestExePath());
}

TEST(TestStartup, ListsReadersSortedLogsThemInEnumerationOrderAndEachLineLeadsToItsCode)
{
    TestRun run("device 3 \"Quillmere Optical\"\ndevice 5 \"Alpha Swipe Sensor\"\ndevice 7 \"Mid 读卡器\"\n");
    auto& program = run.Program();
    EXPECT_EQ(run.Log(), Cp936("Find 3 Devices：\r\nQuillmere Optical\r\nAlpha Swipe Sensor\r\nMid 读卡器\r\n"));
    // The count line ends in a full-width colon, two bytes in code page 936.
    EXPECT_EQ(run.Log().substr(0, 18), "Find 3 Devices\xA3\xBA\r\n");

    const std::vector<std::string> lines = run.ListLines();
    ASSERT_EQ(lines,
              (std::vector<std::string>{"Alpha Swipe Sensor\r\n", Cp936("Mid 读卡器\r\n"), "Quillmere Optical\r\n"}));
    EXPECT_EQ(harness::SendTo(program.Control(id::Devices), LB_GETCURSEL), 0);
    const short expected[] = {5, 7, 3};
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(program.Read<short>(program.ListItemData(id::Devices, line)), expected[line]) << "line " << line;
    // Entries of one array: the codes lie one after another in enumeration order.
    EXPECT_EQ(program.ListItemData(id::Devices, 0), program.ListItemData(id::Devices, 2) + sizeof(short));
    EXPECT_EQ(program.ListItemData(id::Devices, 1), program.ListItemData(id::Devices, 2) + 2 * sizeof(short));

    EXPECT_EQ(Calls(run), (std::vector<std::string>{"Created", "Advise", "EnumDevices", "GetDeviceName 3",
                                                    "GetDeviceName 5", "GetDeviceName 7"}));
}

TEST(TestStartup, NamesAreListedVerbatimAndANullNameAsAnEmptyLine)
{
    // The percent signs would be altered or dropped if a name were ever used as a format string.
    // The null name and the empty one must look alike.
    TestRun run("device 4 null\ndevice 6 \"Beta %s %d 100%\"\ndevice 8 \"\"\n");
    EXPECT_EQ(run.Log(), Cp936("Find 3 Devices：\r\n\r\nBeta %s %d 100%\r\n\r\n"));
    ASSERT_EQ(run.ListLines(), (std::vector<std::string>{"\r\n", "\r\n", "Beta %s %d 100%\r\n"}));
    auto& program = run.Program();
    // Both empty names sort before "Beta", so its line is the last one, although it was enumerated
    // second.
    EXPECT_EQ(program.Read<short>(program.ListItemData(id::Devices, 2)), 6);
}

class TestNoReader : public testing::TestWithParam<int>
{
};

TEST_P(TestNoReader, LogsACountOfZeroAndListsNothing)
{
    TestRun run("device_count " + std::to_string(GetParam()) + "\n");
    EXPECT_EQ(run.Log(), Cp936("Find 0 Devices：\r\n"));
    EXPECT_TRUE(run.ListLines().empty());
    EXPECT_EQ(harness::SendTo(run.Program().Control(id::Devices), LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Calls(run), (std::vector<std::string>{"Created", "Advise", "EnumDevices"}));
}

// A negative count behaves as zero: the log is expected to say 0 for both, and no name is asked
// for.
INSTANTIATE_TEST_SUITE_P(Counts, TestNoReader, testing::Values(0, -1));

TEST(TestStartup, ReportedCountAbove256ListsOnly256ReadersAndLogsTheCount)
{
    TestRun run("device 3 \"Quillmere Optical\"\ndevice 5 \"Alpha Swipe Sensor\"\ndevice_count 300\n");
    EXPECT_EQ(run.ListLines().size(), 256u);
    const auto calls = Calls(run);
    // The reported 300 is cut to 256 before any name is requested, so the calls stop there and not
    // only the list.
    EXPECT_EQ(CountOf(calls, "GetDeviceName "), 256);
    // Only the two named readers have codes; the rest of the array is still zero.
    EXPECT_EQ(CountOf(calls, "GetDeviceName 0"), 254);
    const std::string log = run.Log();
    // The count line keeps the reported 300, although only 256 names follow it.
    EXPECT_EQ(log.rfind(Cp936("Find 300 Devices：\r\nQuillmere Optical\r\nAlpha Swipe Sensor\r\n\r\n"), 0), 0u);
    // One count line and 256 names: the two named readers and 254 lines that hold nothing but
    // their line end.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 257);
}

TEST(TestStartup, FailedComponentCreationShowsOneBoxAndEnds)
{
    TestRun run("create_fails\n");
    auto& program = run.Program();
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    EXPECT_EQ(box.textBytes, "Create Quorl COM failure!\n");
    EXPECT_EQ(harness::GetTextBytes(box.hwnd), kProgramName);
    EXPECT_TRUE(box.hasIcon);
    // The dialog may or may not exist when the box comes up, and both are accepted. If it does, it
    // must own the box, and its log must still be empty.
    if (HWND dialog = program.FindDialog())
    {
        EXPECT_EQ(box.owner, dialog);
        EXPECT_EQ(harness::GetTextBytes(::GetDlgItem(dialog, id::Log)), "");
    }
    program.Dismiss(box);
    // Passes only after the whole polling time has gone by without a second box, so this line
    // takes that long on success.
    EXPECT_FALSE(harness::PollUntil([&] { return program.FindMessageBox().has_value(); }, 500));
    EXPECT_TRUE(program.WaitForExit());
    // Nothing follows the failed creation: neither Advise nor EnumDevices is called.
    EXPECT_EQ(Calls(run), (std::vector<std::string>{"CreateFailed"}));
}

TEST(TestStartup, WindowIsTheMainDialogWithACentredBitmapPreview)
{
    TestRun run(kBaseScenario);
    HWND dialog = run.Program().Dialog();
    EXPECT_EQ(harness::GetTextBytes(dialog), kProgramName);
    const auto style = static_cast<DWORD>(::GetWindowLongW(run.Program().Control(id::Preview), GWL_STYLE));
    // The type of a static control is a number within SS_TYPEMASK and not a set of flags, so the
    // whole field is masked out and compared; testing for SS_BITMAP's bits alone would accept
    // other types too.
    EXPECT_EQ(style & (SS_TYPEMASK | SS_CENTERIMAGE), static_cast<DWORD>(SS_BITMAP | SS_CENTERIMAGE));
    EXPECT_EQ(::GetDlgItem(dialog, IDOK), nullptr);
}

TEST(TestStartup, RefreshMessageChangesNothingVisible)
{
    TestRun run(kBaseScenario);
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(id::SaveImages, true);
    harness::SendTo(program.Control(id::Devices), LB_SETCURSEL, 1);
    const std::string log = run.Log();
    EXPECT_EQ(program.SendToDialog(kPreviewShownMessage), 0);
    EXPECT_EQ(run.Log(), log);
    EXPECT_TRUE(program.IsChecked(id::SaveImages));
    EXPECT_EQ(harness::SendTo(program.Control(id::Devices), LB_GETCURSEL), 1);
}

// The log: always exactly the program's text, scrolled to its end, without a length limit.
TEST(TestLog, HasNoSizeLimitAndShowsItsEnd)
{
    std::string scenario;
    std::string expected = "Find 100 Devices：\r\n";
    for (int i = 0; i < 100; ++i)
    {
        // The 400 letters per name alone make 40,000 bytes over 100 readers; the rest of each line
        // takes the log past the limit checked below.
        const std::string name = "reader-" + std::to_string(i) + "-读卡器-" + std::string(400, 'x');
        scenario += "device " + std::to_string(i + 1) + " " + harness::ScenarioString(name) + "\n";
        expected += name + "\r\n";
    }
    TestRun run(scenario);
    const std::string log = run.Log();
    ASSERT_GT(log.size(), 40000u); // beyond an edit control's default limit
    EXPECT_EQ(log, Cp936(expected));
    HWND edit = run.Program().Control(id::Log);
    const auto lines = harness::SendTo(edit, EM_GETLINECOUNT);
    EXPECT_EQ(lines, 102); // the last line is the empty one after the final line end
    // The control's height in lines is not fixed here, so 30 is the allowance: with 102 lines, the
    // first visible one must be number 72 or later.
    EXPECT_GE(harness::SendTo(edit, EM_GETFIRSTVISIBLELINE), lines - 30);
}

TEST(TestLog, TypedTextIsReplacedByTheLogAtTheNextAppend)
{
    TestRun run(kBaseScenario);
    auto& program = run.Program();
    HWND edit = program.Control(id::Log);
    const std::string before = run.Log();
    // The operator types into the log (it is not read-only): a character at its end...
    harness::SendTo(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    harness::SendTo(edit, WM_CHAR, 'Z');
    EXPECT_EQ(run.Log(), before + "Z");
    // No reader has been opened in this run, yet the button still logs its line, which makes it a
    // simple way to cause an append.
    program.Click(id::CloseDevice);
    // The "Z" is gone, so the program writes out its own text plus the new line and does not add
    // to what the control holds.
    EXPECT_EQ(run.Log(), before + "Close device\r\n" + kSeparator);
    // ...and text typed over the whole log.
    const std::string shown = run.Log();
    // Selects everything, so the first "q" replaces the whole log and the second follows it.
    harness::SendTo(edit, EM_SETSEL, 0, -1);
    for (char c : std::string("qq"))
        harness::SendTo(edit, WM_CHAR, static_cast<WPARAM>(c));
    EXPECT_EQ(run.Log(), "qq");
    program.Click(id::CloseDevice);
    EXPECT_EQ(run.Log(), shown + "Close device\r\n" + kSeparator);
}

TEST(TestLog, ManyLinesStayExactBeyondTheVisibleLines)
{
    TestRun run(kBaseScenario);
    // Starts from the log as it stands after start-up, so only what the clicks add is tested here.
    std::string expected = run.Log();
    for (int i = 0; i < 40; ++i)
    {
        run.Program().Click(id::CloseDevice);
        expected += "Close device\r\n" + kSeparator;
    }
    EXPECT_EQ(run.Log(), expected);
    HWND edit = run.Program().Control(id::Log);
    // Each click adds at least one line, so a view left at the top, or one that stopped following
    // early, fails here.
    EXPECT_GT(harness::SendTo(edit, EM_GETFIRSTVISIBLELINE), 40) << "the last line is not in view";
}

} // namespace

// Start-up, listing of the readers, ending and release of the component.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "imaging/PreviewMessage.h"

#include "tests/harness/Files.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sample_e2e;

namespace
{

std::vector<std::string> Calls(const SampleRun& run)
{
    return run.CallsSince(0);
}

// The program these tests drive is the build they are meant to drive: the shipped 32-bit
// one whenever the test tree names the i686 build.
TEST(SampleProgramFile, IsOfTheSizeTheTestsAreBuiltToDrive)
{
    // Both sides are a width in bits; on a mismatch the path is printed, which tells which file
    // was picked up.
    EXPECT_EQ(harness::ProgramBits(SampleExePath()), QUORL_PROGRAM_BITS) << harness::WideToUtf8(SampleExePath());
}

TEST(SampleStartup, ListsReadersSortedAndEachLineLeadsToItsOwnCode)
{
    SampleRun run("device 3 \"Quillmere Optical\"\ndevice 5 \"Alpha Swipe Sensor\"\ndevice 7 \"Mid 读卡器\"\n");
    auto& program = run.Program();
    EXPECT_EQ(run.Log(), L"当前电脑中可用的设备有 3 个：\r\nQuillmere Optical\r\nAlpha Swipe Sensor\r\nMid 读卡器\r\n");

    const std::vector<std::wstring> lines = program.ListLines(id::Devices);
    ASSERT_EQ(lines,
              (std::vector<std::wstring>{L"Alpha Swipe Sensor\r\n", L"Mid 读卡器\r\n", L"Quillmere Optical\r\n"}));
    EXPECT_EQ(program.ListSelection(id::Devices), 0);
    const short expected[] = {5, 7, 3};
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(program.Read<short>(program.ListItemData(id::Devices, line)), expected[line]) << "line " << line;

    EXPECT_EQ(Calls(run), (std::vector<std::string>{"Created", "Advise", "EnumDevices", "GetDeviceName 3",
                                                    "GetDeviceName 5", "GetDeviceName 7"}));
}

TEST(SampleStartup, NamesAreListedVerbatimAndANullNameAsAnEmptyLine)
{
    // The percent signs would be altered or read stray arguments if a name were ever used as a
    // format string. The null name still takes a line, holding only the line break, and sorts
    // first, so code 4 stays reachable.
    SampleRun run("device 4 null\ndevice 6 \"Beta %s %d 100%\"\n");
    auto& program = run.Program();
    EXPECT_EQ(run.Log(), L"当前电脑中可用的设备有 2 个：\r\n\r\nBeta %s %d 100%\r\n");
    ASSERT_EQ(program.ListLines(id::Devices), (std::vector<std::wstring>{L"\r\n", L"Beta %s %d 100%\r\n"}));
    EXPECT_EQ(program.Read<short>(program.ListItemData(id::Devices, 0)), 4);
    EXPECT_EQ(program.Read<short>(program.ListItemData(id::Devices, 1)), 6);
}

class SampleNoReader : public testing::TestWithParam<int>
{
};

TEST_P(SampleNoReader, LogsOnlyACountOfZeroAndListsNothing)
{
    SampleRun run("device_count " + std::to_string(GetParam()) + "\n");
    auto& program = run.Program();
    EXPECT_EQ(run.Log(), L"当前电脑中可用的设备有 0 个：\r\n");
    EXPECT_TRUE(program.ListLines(id::Devices).empty());
    EXPECT_EQ(program.ListSelection(id::Devices), -1);
    const auto calls = Calls(run);
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("GetDeviceName", 0) == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Counts, SampleNoReader, testing::Values(0, -2));

TEST(SampleStartup, ReportedCountAbove256ListsOnly256Lines)
{
    SampleRun run("device 3 \"Quillmere Optical\"\ndevice 5 \"Alpha Swipe Sensor\"\ndevice_count 300\n");
    auto& program = run.Program();
    EXPECT_EQ(program.ListLines(id::Devices).size(), 256u);
    const auto calls = Calls(run);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("GetDeviceName ", 0) == 0; }),
              256);
    const std::wstring log = run.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), L'\n'), 257) << harness::WideToUtf8(log);
}

TEST(SampleStartup, LogHasNoSizeLimitAndShowsItsEnd)
{
    std::string scenario;
    std::wstring expected = L"当前电脑中可用的设备有 100 个：\r\n";
    for (int i = 0; i < 100; ++i)
    {
        // A name is 409 or 410 characters long, so with their line breaks the 100 names alone make
        // 41,190 characters.
        const std::string name = "reader-" + std::to_string(i) + "-" + std::string(400, 'x');
        scenario += "device " + std::to_string(i + 1) + " " + name + "\n";
        expected += harness::Utf8ToWide(name) + L"\r\n";
    }
    SampleRun run(scenario);
    ASSERT_GT(expected.size(), 40000u); // beyond an edit control's default limit
    EXPECT_EQ(run.Log(), expected);
    // Scrolled to the end: the last lines are in view.
    HWND log = run.Program().Control(id::Log);
    const auto lines = harness::SendTo(log, EM_GETLINECOUNT);
    // The first visible line lies above the last by the height of the view, so up to 30 lines of
    // difference count as scrolled to the end.
    EXPECT_GE(harness::SendTo(log, EM_GETFIRSTVISIBLELINE), lines - 30);
}

TEST(SampleStartup, FailedComponentCreationShowsOneBoxAndEnds)
{
    SampleRun run("create_fails\n");
    auto& program = run.Program();
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    EXPECT_EQ(box.text, L"Zemi组件创建失败，您是否已经安装成功？请修复或联系相关工程师\n");
    EXPECT_EQ(box.caption, kProgramName);
    EXPECT_TRUE(box.hasIcon);
    // The dialog may or may not exist while the box is up; if it does, its log must still be
    // empty.
    if (HWND dialog = program.FindDialog())
    {
        EXPECT_EQ(harness::GetText(::GetDlgItem(dialog, id::Log)), L"");
    }
    program.Dismiss(box);
    // The poll is expected to time out: half a second passes without a second box.
    EXPECT_FALSE(harness::PollUntil([&] { return program.FindMessageBox().has_value(); }, 500));
    EXPECT_TRUE(program.WaitForExit());
    // The reader was never created, so nothing was asked of it.
    const auto calls = Calls(run);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Created"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "EnumDevices"), 0);
}

using Ending = harness::DialogEnding;
using SampleEnding = harness::DialogEndingTest;

TEST_P(SampleEnding, ClosesAnOpenReaderUninitialisesAndReleasesTheComponent)
{
    harness::ExpectEnding<SampleRun>(kBaseScenario, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SampleEnding,
    testing::Values(
        Ending{"EnterWithOpenReader", IDOK, true, {"CloseDeviceEx", "UninitDevice", "Unadvise", "Destroyed"}},
        Ending{"EnterWithoutReader", IDOK, false, {"UninitDevice", "Unadvise", "Destroyed"}},
        Ending{"ExitWithOpenReader", IDCANCEL, true, {"CloseDeviceEx", "UninitDevice", "Unadvise", "Destroyed"}},
        Ending{"ExitWithoutReader", IDCANCEL, false, {"UninitDevice", "Unadvise", "Destroyed"}},
        Ending{"CloseBoxWithOpenReader", 0, true, {"CloseDeviceEx", "UninitDevice", "Unadvise", "Destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleStartup, WithoutEventConnectionNothingArrivesAndTheEndIsClean)
{
    SampleRun run(std::string(kBaseScenario) + "no_events\nswipe template delay=10\n");
    auto& program = run.Program();
    run.AutoOpen();
    const std::wstring log = run.Log();
    program.Click(id::StartTemplate);
    const std::wstring started = run.Log();
    EXPECT_EQ(started, log + kSeparator + L"请刷取指纹...\r\n注意：一个手指最少按三次以上才可以合成模板。\r\n");
    // The reader fires the whole enrolment, journaled although no sink is connected.
    run.WaitForJournal("Fire OnTemplateReady");
    program.SendToDialog(WM_NULL); // anything the events left queued has been handled
    EXPECT_EQ(run.Log(), started);
    EXPECT_EQ(program.ImageHandle(id::Preview), 0u);

    // Marked just before closing, so only the closing calls are compared. Unadvise is absent
    // because no connection was made that could be undone.
    const size_t mark = run.JournalMark();
    EXPECT_TRUE(program.Close());
    EXPECT_EQ(run.CallsSince(mark), (std::vector<std::string>{"CloseDeviceEx", "UninitDevice", "Destroyed"}));
}

TEST(SampleStartup, LeavesNoSettingsInTheRegistry)
{
    {
        // The inner block ends the run before the registry is looked at, so anything written on
        // exit would be found too.
        SampleRun run(kBaseScenario);
        run.AutoOpen();
        EXPECT_TRUE(run.Program().Close());
    }
    EXPECT_FALSE(harness::RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\应用程序向导生成的本地应用程序"));
}

TEST(SampleStartup, RefreshMessageChangesNothingVisible)
{
    SampleRun run(std::string(kBaseScenario) + "swipe template image=fill:80 delay=10\n");
    auto& program = run.Program();
    run.AutoOpen();
    program.Click(id::StartTemplate);
    run.WaitForLog(L"模板合成成功\r\n");
    program.SetText(id::SensorIndex, L"7");
    program.SetChecked(id::SaveImages, true);
    harness::SendTo(program.Control(id::Devices), LB_SETCURSEL, 1);

    const std::wstring log = run.Log();
    const uintptr_t image = program.ImageHandle(id::Preview);
    ASSERT_NE(image, 0u);
    program.SendToDialog(kPreviewShownMessage);
    EXPECT_EQ(run.Log(), log);
    EXPECT_EQ(program.Text(id::SensorIndex), L"7");
    EXPECT_TRUE(program.IsChecked(id::SaveImages));
    EXPECT_EQ(program.ListSelection(id::Devices), 1);
    EXPECT_EQ(program.ListLines(id::Devices),
              (std::vector<std::wstring>{L"Alpha Swipe Sensor\r\n", L"Quillmere Optical\r\n"}));
    EXPECT_EQ(program.ImageHandle(id::Preview), image);
}

} // namespace

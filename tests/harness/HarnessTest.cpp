// The harness against its own probe dialog: what it reads must be what the program did,
// and a click must return only after the handler has run.
#include "tests/harness/Files.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Scenario.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

using namespace harness;

namespace {

const std::wstring kProbe = WindowsPath(PROBE_EXE);

struct ProbeRun
{
    Scenario scenario{"device 3 \"读卡器\"\n# comment\n"};
    Journal journal;
    ProgramUnderTest program{kProbe, {{L"QUORL_SIM_SCENARIO", scenario.Path()}, {L"QUORL_SIM_JOURNAL", journal.Path()}}};
};

TEST(HarnessLaunch, PassesScenarioAndJournalReplacingInheritedValues)
{
    ::SetEnvironmentVariableW(L"quorl_sim_journal", L"c:\\nowhere\\stale.txt");
    ProbeRun run;
    run.program.Dialog();
    ::SetEnvironmentVariableW(L"quorl_sim_journal", nullptr);
    EXPECT_EQ(run.journal.Lines(), (std::vector<std::string>{"Echo device 3 \"读卡器\"", "Echo # comment"}));
}

TEST(HarnessLaunch, CapturesStandardOutputInAFile)
{
    TempFile output(L"qso");
    ProgramUnderTest program(kProbe, {}, {}, output.Path());
    program.Dialog();
    EXPECT_EQ(output.Read(), "probe 42\r\n"); // text-mode standard output
}

TEST(HarnessClick, ReturnsOnlyAfterTheHandlerHasRun)
{
    ProbeRun run;
    run.program.Click(1000);
    EXPECT_EQ(run.program.Text(1006), L"slow done\r\n");
}

TEST(HarnessMessageBox, ReadsTextCaptionIconAndOwnerThenLetsTheHandlerContinue)
{
    ProbeRun run;
    run.program.Click(1001);
    const MessageBoxWindow box = run.program.WaitForMessageBox();
    EXPECT_EQ(box.text, L"注意：第一行\n");
    EXPECT_EQ(box.caption, L"probe");
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.owner, run.program.Dialog());
    EXPECT_EQ(run.program.Text(1006), L"");
    run.program.Dismiss(box);
    EXPECT_FALSE(run.program.FindMessageBox().has_value());
    EXPECT_EQ(run.program.Text(1006), L"after box\r\n");

    run.program.Click(1002);
    const MessageBoxWindow plain = run.program.WaitForMessageBox();
    EXPECT_EQ(plain.text, L"plain");
    EXPECT_FALSE(plain.hasIcon);
    run.program.Dismiss(plain);
}

TEST(HarnessControls, ReadsSortedLinesAndFollowsItemDataIntoTheProgram)
{
    ProbeRun run;
    EXPECT_EQ(run.program.ListLines(1012), (std::vector<std::wstring>{L"Alpha reader\r\n", L"Zeta reader\r\n"}));
    EXPECT_EQ(run.program.ListSelection(1012), -1);
    EXPECT_EQ(run.program.Read<short>(run.program.ListItemData(1012, 0)), 5);
    EXPECT_EQ(run.program.Read<short>(run.program.ListItemData(1012, 1)), 3);
}

TEST(HarnessControls, SetsAndReadsEditTextAndCheckBox)
{
    ProbeRun run;
    run.program.SetText(1009, L"40000");
    EXPECT_EQ(run.program.Text(1009), L"40000");
    EXPECT_FALSE(run.program.IsChecked(1013));
    run.program.SetChecked(1013, true);
    EXPECT_TRUE(run.program.IsChecked(1013));
    run.program.SetChecked(1013, false);
    EXPECT_FALSE(run.program.IsChecked(1013));
}

TEST(HarnessImage, SeesTheBitmapHandleAndItsPixelsOnScreen)
{
    ProbeRun run;
    EXPECT_EQ(run.program.ImageHandle(1004), 0u);
    const uint32_t before = [&] { Pixels p = run.program.CaptureControl(1004); return p.At(p.width / 2, p.height / 2); }();
    EXPECT_NE(before, 0x808080u);
    run.program.Click(1005);
    EXPECT_NE(run.program.ImageHandle(1004), 0u);
    uint32_t centre = 0;
    EXPECT_TRUE(PollUntil([&] {
        Pixels p = run.program.CaptureControl(1004);
        centre = p.At(p.width / 2, p.height / 2);
        return centre == 0x808080u;
    }, 5000)) << std::hex << centre;
}

TEST(HarnessEnd, ClosePolitelyLetsTheDialogDestroyItself)
{
    ProbeRun run;
    run.program.Click(1001); // a box is open: Close must get past it
    run.program.WaitForMessageBox();
    EXPECT_TRUE(run.program.Close());
    EXPECT_TRUE(run.program.HasExited());
    EXPECT_EQ(run.journal.Lines().back(), "Destroyed");
}

TEST(HarnessEnd, DestructorTerminatesARunningProgram)
{
    DWORD pid = 0;
    {
        ProbeRun run;
        pid = run.program.Pid();
        run.program.Dialog();
    }
    UniqueKernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    EXPECT_TRUE(!process || ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0);
}

TEST(HarnessFiles, ReadsWhatWasWrittenAndTellsMissingFromEmpty)
{
    const std::wstring path = L"c:\\harness-probe.bin";
    RemoveFile(path);
    EXPECT_FALSE(ReadFileBytes(path).has_value());
    WriteFileBytes(path, std::string("BM\0\x01", 4));
    EXPECT_EQ(ReadFileBytes(path), std::string("BM\0\x01", 4));
    RemoveFile(path);
    EXPECT_FALSE(FileExists(path));
}

TEST(HarnessRegistry, ReadsStringValuesAndReportsMissingOnes)
{
    const std::wstring key = L"Software\\QuorlHarnessTest";
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Name", REG_SZ, L"值", 2 * sizeof(wchar_t)), ERROR_SUCCESS);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, key));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, key, L"Name"), L"值");
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, key, L"Other").has_value());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, key));
}

TEST(HarnessText, MapsUnixPathsToDriveZAndQuotesScenarioStrings)
{
    EXPECT_EQ(WindowsPath("/work/b/x.exe"), L"Z:\\work\\b\\x.exe");
    EXPECT_EQ(WindowsPath("c:\\x.exe"), L"c:\\x.exe");
    EXPECT_EQ(ScenarioString("a\"b\\c\r\n\t模"), "\"a\\\"b\\\\c\\r\\n\\t模\"");
    EXPECT_EQ(WideToUtf8(Utf8ToWide("模板Ω😀")), "模板Ω😀");
    EXPECT_EQ(Utf8ToWide("😀").size(), 2u);
}

} // namespace

// The harness against its own probe dialog: what it reads must be what the program did,
// and a click must return only after the handler has run.
#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Scenario.h"
#include "tests/harness/Text.h"
#include "quorlscript/ScenarioLexer.h"

#include <gtest/gtest.h>

using namespace harness;

namespace
{

const std::wstring kProbe = WindowsPath(PROBE_EXE);

struct ProbeRun
{
    Scenario scenario{"device 3 \"读卡器\"\n# comment\n"};
    Journal journal;
    ProgramUnderTest program{kProbe,
                             {{L"QUORL_SIM_SCENARIO", scenario.Path()}, {L"QUORL_SIM_JOURNAL", journal.Path()}}};
};

// The probe's "editor" button opens an ANSI dialog, owned by the probe dialog, whose edit
// holds the probe's text in code page 936 bytes; OK with an empty text raises a message box.
constexpr int kEditorButton = 1003;
constexpr int kData = 1011;
const std::wstring kEditorCaption = L"数据";
const std::string kFingerprint936 = "\xD6\xB8\xCE\xC6"; // 指纹

// The byte comparisons in later tests rest on the session's ANSI code page being 936, so a wrong
// session shows itself here. The emoji has no code page 936 form and must throw instead of turning
// into a substitute.
TEST(HarnessSession, RunsInTheChineseAnsiCodePage)
{
    EXPECT_EQ(::GetACP(), 936u) << "the Wine session lacks LC_ALL=zh_CN.UTF-8 (scripts/wine-env.sh)";
    EXPECT_EQ(ToCodePage936(L"指纹"), kFingerprint936);
    EXPECT_EQ(FromCodePage936("\xCA\xFD\xBE\xDD"), L"数据");
    EXPECT_THROW(ToCodePage936(L"指😀"), HarnessError);
    EXPECT_THROW(FromCodePage936("\xD6\xB8\xCE"), HarnessError); // a lead byte without its trail
}

// Windows ignores case in variable names, so the lower-case stale entry must be replaced; two
// entries would leave it open which one the probe reads.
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

// The log is read once, with no polling, so a click that returned early would find it empty.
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
    // The handler is still inside its message box call, so its log line must not be there yet.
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

TEST(HarnessOwnedDialog, FindsItByCaptionOwnedByTheDisabledMainDialogAndCancelsIt)
{
    ProbeRun run;
    EXPECT_FALSE(run.program.FindDialogByCaption(kEditorCaption).has_value());
    run.program.Click(kEditorButton); // returns with the editor open, its opener still waiting
    const DialogWindow editor = run.program.WaitForDialog(kEditorCaption);
    EXPECT_FALSE(run.program.FindDialogByCaption(L"关于").has_value());
    EXPECT_EQ(editor.Caption(), kEditorCaption);
    EXPECT_EQ(editor.Owner(), run.program.Dialog());
    EXPECT_TRUE(editor.IsEnabled());
    EXPECT_FALSE(run.program.MainDialog().IsEnabled());
    EXPECT_EQ(editor.TextBytes(kData), kFingerprint936);
    EXPECT_EQ(editor.Text(kData), L"指纹");
    EXPECT_EQ(run.program.Text(1006), L"");

    editor.Click(IDCANCEL); // returns once the opener has logged
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_TRUE(run.program.MainDialog().IsEnabled());
    EXPECT_EQ(run.program.Text(1006), L"editor Cancel\r\n");
}

TEST(HarnessOwnedDialog, SetsTheEditTextAsBytesOrUnicodeAndConfirmsWithOk)
{
    const struct
    {
        const char* name;
        void (*set)(const DialogWindow&, const std::wstring&);
        std::wstring text;
    } cases[] = {
        {"bytes", [](const DialogWindow& d, const std::wstring& t) { d.SetTextBytes(kData, ToCodePage936(t)); },
         L"新数据"},
        {"unicode", [](const DialogWindow& d, const std::wstring& t) { d.SetText(kData, t); }, L"指纹数据 2"},
    };
    ProbeRun run;
    std::wstring log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        run.program.Click(kEditorButton);
        const DialogWindow editor = run.program.WaitForDialog(kEditorCaption);
        c.set(editor, c.text);
        EXPECT_EQ(editor.Text(kData), c.text);
        editor.Click(IDOK);
        EXPECT_FALSE(editor.IsOpen());
        EXPECT_EQ(run.program.Text(1006), log += L"editor OK\r\n");

        // The probe kept what OK took: the next editor opens with exactly those bytes.
        run.program.Click(kEditorButton);
        const DialogWindow next = run.program.WaitForDialog(kEditorCaption);
        EXPECT_NE(next.Handle(), editor.Handle());
        EXPECT_EQ(next.TextBytes(kData), ToCodePage936(c.text));
        next.Click(IDCANCEL);
        log += L"editor Cancel\r\n";
    }
    EXPECT_EQ(run.program.Text(1006), log);
}

TEST(HarnessOwnedDialog, ReadsTheMessageBoxTheDialogRaisesAndOwns)
{
    ProbeRun run;
    run.program.Click(kEditorButton);
    const DialogWindow editor = run.program.WaitForDialog(kEditorCaption);
    // The empty text makes OK refuse: the box belongs to the editor, and the editor stays open.
    editor.SetText(kData, L"");
    editor.Click(IDOK); // returns with the refusal up
    const MessageBoxWindow box = editor.WaitForMessageBox();
    EXPECT_EQ(box.owner, editor.Handle());
    EXPECT_EQ(box.textBytes, ToCodePage936(L"数据不能为空"));
    EXPECT_EQ(box.text, L"数据不能为空");
    EXPECT_EQ(box.caption, L"probe");
    EXPECT_TRUE(box.hasIcon);
    // Two modal levels are up: the box disables the editor, which in turn keeps the main dialog
    // disabled.
    EXPECT_FALSE(editor.IsEnabled());
    EXPECT_FALSE(run.program.MainDialog().IsEnabled());

    run.program.Dismiss(box);
    EXPECT_TRUE(editor.IsOpen());
    EXPECT_TRUE(editor.IsEnabled());
    EXPECT_EQ(run.program.Text(1006), L"");
    editor.Click(IDCANCEL);
    EXPECT_EQ(run.program.Text(1006), L"editor Cancel\r\n");
}

TEST(HarnessOwnedDialog, ABoxOwnedByAnotherWindowFailsTheOwnerCheckAndCloseEndsAll)
{
    ProbeRun run;
    run.program.Click(kEditorButton);
    const DialogWindow editor = run.program.WaitForDialog(kEditorCaption);
    run.program.Click(1001); // the probe dialog's own box, while the editor is open
    // The failed check leaves the box open, so the next line finds the same one and reads its real
    // owner.
    EXPECT_THROW(editor.WaitForMessageBox(), HarnessError);
    EXPECT_EQ(run.program.WaitForMessageBox().owner, run.program.Dialog());
    EXPECT_TRUE(run.program.Close());
    // This last line shows that the dialog was destroyed in the normal way and the process not
    // just terminated.
    EXPECT_EQ(run.journal.Lines().back(), "Destroyed");
}

TEST(HarnessControls, ReadsSortedLinesAndFollowsItemDataIntoTheProgram)
{
    ProbeRun run;
    EXPECT_EQ(run.program.ListLines(1012), (std::vector<std::wstring>{L"Alpha reader\r\n", L"Zeta reader\r\n"}));
    EXPECT_EQ(run.program.ListSelection(1012), -1);
    // The item data are addresses in the probe's memory, read across the process boundary. Alpha
    // with 5 and Zeta with 3 show which data belongs to which sorted line.
    EXPECT_EQ(run.program.Read<short>(run.program.ListItemData(1012, 0)), 5);
    EXPECT_EQ(run.program.Read<short>(run.program.ListItemData(1012, 1)), 3);
}

TEST(HarnessControls, SetsAndReadsEditTextAndCheckBox)
{
    ProbeRun run;
    run.program.SetText(1009, L"40000");
    EXPECT_EQ(run.program.Text(1009), L"40000");
    // Starting unchecked and going both ways shows that the reading follows the box.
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
    const uint32_t before = [&] {
        Pixels p = run.program.CaptureControl(1004);
        return p.At(p.width / 2, p.height / 2);
    }();
    EXPECT_NE(before, 0x808080u);
    run.program.Click(1005);
    EXPECT_NE(run.program.ImageHandle(1004), 0u);
    uint32_t centre = 0;
    EXPECT_TRUE(PollUntil(
        [&] {
            Pixels p = run.program.CaptureControl(1004);
            centre = p.At(p.width / 2, p.height / 2);
            return centre == 0x808080u;
        },
        5000))
        << std::hex << centre;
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
        // Waiting for the dialog makes sure the destructor meets a program that is running.
        run.program.Dialog();
    }
    // The process may be gone, so that no handle opens, or its object may linger in the signalled
    // state; both count as ended. SYNCHRONIZE is the right that waiting needs.
    UniqueKernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    EXPECT_TRUE(!process || ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0);
}

TEST(HarnessFiles, ReadsWhatWasWrittenAndTellsMissingFromEmpty)
{
    const std::wstring path = L"c:\\harness-probe.bin";
    RemoveFile(path);
    EXPECT_FALSE(ReadFileBytes(path).has_value());
    // The explicit length 4 keeps the zero byte, at which a plain literal would stop after "BM".
    WriteFileBytes(path, std::string("BM\0\x01", 4));
    EXPECT_EQ(ReadFileBytes(path), std::string("BM\0\x01", 4));
    RemoveFile(path);
    EXPECT_FALSE(FileExists(path));
}

TEST(HarnessRegistry, ReadsStringValuesAndReportsMissingOnes)
{
    const std::wstring key = L"Software\\QuorlHarnessTest";
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Name", REG_SZ, L"值", 2 * sizeof(wchar_t)),
              ERROR_SUCCESS);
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
    // A scenario string reads back through the format's own lexer, on one line.
    const std::string awkward = "a\"b\\c\r\n\t模=null";
    // The text holds what could break a quoted string: a quote, a backslash, line ends, a tab and
    // "=null", which must come back as plain text and not as a null value.
    const std::string quoted = ScenarioString(awkward);
    EXPECT_EQ(quoted.find_first_of("\r\n"), std::string::npos) << quoted;
    const auto tokens = quorlscript::Tokenize(quoted);
    ASSERT_TRUE(tokens) << tokens.Error();
    ASSERT_EQ(tokens->size(), 1u);
    EXPECT_EQ((*tokens)[0].text, awkward);
    EXPECT_FALSE((*tokens)[0].IsNull());
    EXPECT_EQ(WideToUtf8(Utf8ToWide("模板Ω😀")), "模板Ω😀");
    // The emoji lies beyond U+FFFF and takes a surrogate pair in UTF-16.
    EXPECT_EQ(Utf8ToWide("😀").size(), 2u);
}

} // namespace

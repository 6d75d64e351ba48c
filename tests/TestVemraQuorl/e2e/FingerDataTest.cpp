// The Finger Data dialog of TestVemraQuorl: what it shows, what it gives back to the main
// dialog, and what "Verify" then sends: an edited text as edited; the reader's exact text
// (also with characters that code page 936 lacks) when the operator left it unchanged; a
// text longer than the box takes; an over-long edit refused by OK and then cancelled (by the
// Cancel button, Escape or the close box); null and empty texts; two dialogs open at once.
#include "tests/TestVemraQuorl/e2e/FingerSession.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

#include <optional>

using namespace testvemraquorl_e2e;

namespace
{

bool InCodePage936(const std::string& utf8)
{
    try
    {
        harness::ToCodePage936(harness::Utf8ToWide(utf8));
        return true;
    }
    catch (const harness::HarnessError&)
    {
        return false;
    }
}

// The reader's template and feature (one of them `text`), one swipe each.
std::string ScenarioWith(bool feature, const std::string& text)
{
    return kBaseScenario + "template " + (feature ? "\"TPL-0\"" : Quoted(text)) + "\nfeature " +
           (feature ? Quoted(text) : "\"FEA-0\"") + "\nswipe template delay=10\nswipe feature delay=10\n";
}

// "Verify"'s call with `text` as the template or the feature beside the other's fixed text.
std::string MatchWith(bool feature, const std::string& text)
{
    return feature ? MatchCall("TPL-0", text) : MatchCall(text, "FEA-0");
}

// The text of a dialog (UTF-8), what the operator does with it, and what "Verify" then sends.
struct DataEdit
{
    const char* name;
    bool feature;                     // the feature's dialog, else the template's
    std::string sent;                 // the reader's text
    bool outside936;                  // the text holds a character code page 936 lacks
    std::optional<std::string> typed; // put into the box before closing it
    int button;                       // IDOK or IDCANCEL
    std::string compared;
};

void PrintTo(const DataEdit& row, std::ostream* out)
{
    *out << row.name;
}

class TestFingerData : public testing::TestWithParam<DataEdit>
{
};

TEST_P(TestFingerData, VerifySendsTheEditedTextOrElseTheReadersOwn)
{
    const DataEdit& row = GetParam();
    ASSERT_EQ(!InCodePage936(row.sent), row.outside936) << "the row's text";
    TestRun run(ScenarioWith(row.feature, row.sent));
    run.AutoOpen();
    if (row.feature)
        EnrolAndCancel(run);
    const ReadyText ready = row.feature ? Capture(run) : Enrol(run);
    if (!row.outside936)
    {
        EXPECT_EQ(ready.dialog.TextBytes(kFingerDataEdit), Cp936(row.sent));
    }
    if (row.typed)
        ready.dialog.SetTextBytes(kFingerDataEdit, Cp936(*row.typed));
    const std::string log = run.Log();
    CloseFingerData(ready.dialog, row.button);
    EXPECT_EQ(run.Log(), log);
    if (!row.feature)
        CaptureAndCancel(run);
    EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchWith(row.feature, row.compared)});
}

const std::string kOutside = "T-\xF0\x9F\x98\x80\xED\x95\x9C-1"; // "T-😀한-1"

INSTANTIATE_TEST_SUITE_P(
    Edits, TestFingerData,
    testing::Values(DataEdit{"CancelDropsTheEdit", false, "TPL-1", false, "EDITED", IDCANCEL, "TPL-1"},
                    DataEdit{"OkTakesTheEdit", false, "TPL-1", false, "模板 edited", IDOK, "模板 edited"},
                    DataEdit{"OkTakesAMultiLineFeature", true, "FEA-1", false, "特征\r\n2", IDOK, "特征\r\n2"},
                    DataEdit{"OkUnchanged", true, "特征 \"q\" \\", false, std::nullopt, IDOK, "特征 \"q\" \\"},
                    DataEdit{"OkTakesAClearedBox", true, "FEA-1", false, "", IDOK, ""},
                    DataEdit{"EmptyTextOk", false, "", false, std::nullopt, IDOK, ""},
                    DataEdit{"ExactTemplateCancelled", false, kOutside, true, std::nullopt, IDCANCEL, kOutside},
                    DataEdit{"ExactTemplateOkUnchanged", false, kOutside, true, std::nullopt, IDOK, kOutside},
                    DataEdit{"ExactFeatureOkUnchanged", true, kOutside, true, std::nullopt, IDOK, kOutside},
                    DataEdit{"ExactFeatureCancelDropsTheEdit", true, kOutside, true, "X", IDCANCEL, kOutside},
                    DataEdit{"ExactTemplateEdited", false, kOutside, true, "T-2 指纹", IDOK, "T-2 指纹"}),
    [](const auto& info) { return std::string(info.param.name); });

// A kept text longer than OK accepts, and how the dialog then ends.
struct LongText
{
    const char* name;
    size_t shortenedTo; // 0: left whole
    int button;
};

void PrintTo(const LongText& row, std::ostream* out)
{
    *out << row.name;
}

class TestFingerDataLongText : public testing::TestWithParam<LongText>
{
};

constexpr int kMaxChars = 5000;

// The window with the keyboard focus in the program's thread.
HWND FocusOf(HWND dialog)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

TEST_P(TestFingerDataLongText, IsShownWholeAndRefusedByOkUntilShortenedOrCancelled)
{
    const LongText& row = GetParam();
    std::string text;
    for (int i = 0; i <= kMaxChars; ++i)
        text += static_cast<char>('a' + i % 26);
    TestRun run(ScenarioWith(false, text));
    run.AutoOpen();
    const ReadyText ready = Enrol(run);
    const harness::DialogWindow& dialog = ready.dialog;
    EXPECT_EQ(dialog.TextBytes(kFingerDataEdit), text);
    // Typing stops at the limit; a longer text is only refused by OK.
    EXPECT_EQ(harness::SendTo(dialog.Control(kFingerDataEdit), EM_GETLIMITTEXT), kMaxChars);

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        dialog.Click(IDOK);
        const harness::MessageBoxWindow box = dialog.WaitForMessageBox();
        EXPECT_EQ(box.textBytes, "Please enter no more than 5000 characters.");
        EXPECT_TRUE(box.hasIcon);
        run.Program().Dismiss(box);
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_FALSE(run.Program().MainDialog().IsEnabled());
        // Back in the box, the whole text selected.
        EXPECT_EQ(FocusOf(dialog.Handle()), dialog.Control(kFingerDataEdit));
        const LRESULT selection = harness::SendTo(dialog.Control(kFingerDataEdit), EM_GETSEL);
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(static_cast<size_t>(HIWORD(selection)), text.size());
    }
    if (row.shortenedTo)
    {
        text.resize(row.shortenedTo);
        dialog.SetTextBytes(kFingerDataEdit, text);
    }
    CloseFingerData(dialog, row.button);
    CaptureAndCancel(run);
    EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchCall(text, "FEA-0")});
}

INSTANTIATE_TEST_SUITE_P(Endings, TestFingerDataLongText,
                         testing::Values(LongText{"CancelKeepsTheWholeText", 0, IDCANCEL},
                                         LongText{"OkTakesItShortenedToTheLimit", kMaxChars, IDOK}),
                         [](const auto& info) { return std::string(info.param.name); });

// An edit longer than OK accepts, refused by OK, and then the dialog cancelled: the edit the
// refused OK took in never takes effect, and "Verify" sends the text the dialog showed.
struct CancelledEdit
{
    const char* name;
    bool feature; // the feature's dialog, else the template's
    std::string sent;
    Cancelling way;
};

void PrintTo(const CancelledEdit& row, std::ostream* out)
{
    *out << row.name;
}

class TestFingerDataCancelledEdit : public testing::TestWithParam<CancelledEdit>
{
};

TEST_P(TestFingerDataCancelledEdit, VerifySendsWhatTheDialogShowed)
{
    const CancelledEdit& row = GetParam();
    TestRun run(ScenarioWith(row.feature, row.sent));
    run.AutoOpen();
    if (row.feature)
        EnrolAndCancel(run);
    const ReadyText ready = row.feature ? Capture(run) : Enrol(run);
    ready.dialog.SetTextBytes(kFingerDataEdit, std::string(kMaxChars + 1, 'e'));
    ready.dialog.Click(IDOK);
    const harness::MessageBoxWindow box = ready.dialog.WaitForMessageBox();
    EXPECT_EQ(box.textBytes, "Please enter no more than 5000 characters.");
    run.Program().Dismiss(box);
    ASSERT_TRUE(ready.dialog.IsOpen());
    CancelFingerData(ready.dialog, row.way);
    if (!row.feature)
        CaptureAndCancel(run);
    EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchWith(row.feature, row.sent)});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TestFingerDataCancelledEdit,
    testing::Values(CancelledEdit{"TemplateCancelButton", false, "TPL-1", Cancelling::CancelButton},
                    CancelledEdit{"FeatureEscape", true, "FEA-1", Cancelling::Escape},
                    CancelledEdit{"TemplateCloseBox", false, "TPL-1", Cancelling::CloseBox},
                    CancelledEdit{"ExactTemplateCancelButton", false, kOutside, Cancelling::CancelButton},
                    CancelledEdit{"ExactFeatureCloseBox", true, kOutside, Cancelling::CloseBox}),
    [](const auto& info) { return std::string(info.param.name); });

// Ready events in a row, each dialog cancelled and each followed by a comparison: a null
// text shows and keeps the text before it, an empty one replaces it.
struct KeptText
{
    const char* name;
    bool feature;
    std::string texts;             // the scenario's lines for the repeated event, one per event
    std::vector<std::string> kept; // what each dialog shows and each comparison sends
};

void PrintTo(const KeptText& row, std::ostream* out)
{
    *out << row.name;
}

class TestFingerDataKeptText : public testing::TestWithParam<KeptText>
{
};

TEST_P(TestFingerDataKeptText, NullKeepsThePreviousTextAndEmptyReplacesIt)
{
    const KeptText& row = GetParam();
    TestRun run(kBaseScenario + (row.feature ? "template \"TPL-0\"\n" : "feature \"FEA-0\"\n") + row.texts +
                "swipe template delay=10\nswipe feature delay=10\n");
    run.AutoOpen();
    row.feature ? EnrolAndCancel(run) : CaptureAndCancel(run);
    for (const std::string& kept : row.kept)
    {
        const ReadyText ready = row.feature ? Capture(run) : Enrol(run);
        EXPECT_EQ(ready.log, row.feature ? kFeatureStart + SwipeLine(1, "swipe good") + kFeatureReady
                                         : kTemplateStart + SwipeLine(1, "swipe good") + kTemplateReady);
        EXPECT_EQ(ready.dialog.TextBytes(kFingerDataEdit), kept);
        CloseFingerData(ready.dialog, IDCANCEL);
        EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchWith(row.feature, kept)});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TestFingerDataKeptText,
    testing::Values(KeptText{"Feature", true, "feature F1\nfeature null\nfeature \"\"\n", {"F1", "F1", ""}},
                    KeptText{"FirstFeatureNull", true, "feature null\n", {""}},
                    KeptText{"Template", false, "template T1\ntemplate null\ntemplate \"\"\n", {"T1", "T1", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second template arrives while the first one's dialog is open: the second dialog opens on
// top of the first, closes first, and the first writes back last. What each operator action
// leaves for "Verify" (UTF-8).
struct TwoDialogs
{
    const char* name;
    std::optional<std::string> newerTyped;
    int newerButton;
    std::optional<std::string> olderTyped;
    int olderButton;
    std::string compared;
};

void PrintTo(const TwoDialogs& row, std::ostream* out)
{
    *out << row.name;
}

class TestFingerDataTwoDialogs : public testing::TestWithParam<TwoDialogs>
{
};

const std::string kOlder = "T1-\xF0\x9F\x98\x80";         // "T1-😀"
const std::string kNewer = "T2-\xED\x95\x9C\xEA\xB8\x80"; // "T2-한글"

TEST_P(TestFingerDataTwoDialogs, EachWritesBackTheExactTextOfWhatItShowed)
{
    const TwoDialogs& row = GetParam();
    ASSERT_FALSE(InCodePage936(kOlder));
    ASSERT_FALSE(InCodePage936(kNewer));
    TestRun run(kBaseScenario + "template " + Quoted(kOlder) + "\ntemplate " + Quoted(kNewer) +
                "\nfeature \"FEA-0\"\nswipe template delay=10\nswipe feature delay=10\n");
    auto& program = run.Program();
    run.AutoOpen();
    CaptureAndCancel(run);
    const ReadyText older = Enrol(run);
    const std::string olderShown = older.dialog.TextBytes(kFingerDataEdit);

    // The reader starts the next enrolment while the main dialog is disabled.
    const std::vector<HWND> before = OpenFingerData(run);
    program.Click(id::RegFinger);
    const harness::DialogWindow newer = WaitForNewFingerData(run, before);
    EXPECT_EQ(newer.Owner(), older.dialog.Handle());
    EXPECT_FALSE(older.dialog.IsEnabled());
    EXPECT_NE(newer.TextBytes(kFingerDataEdit), olderShown);
    EXPECT_EQ(older.dialog.TextBytes(kFingerDataEdit), olderShown);

    if (row.newerTyped)
        newer.SetTextBytes(kFingerDataEdit, Cp936(*row.newerTyped));
    CloseFingerData(newer, row.newerButton);
    EXPECT_TRUE(older.dialog.IsOpen());
    if (row.olderTyped)
        older.dialog.SetTextBytes(kFingerDataEdit, Cp936(*row.olderTyped));
    CloseFingerData(older.dialog, row.olderButton);
    EXPECT_TRUE(program.MainDialog().IsEnabled());
    EXPECT_EQ(run.ClickAndCalls(id::Verify), std::vector<std::string>{MatchCall(row.compared, "FEA-0")});
}

INSTANTIATE_TEST_SUITE_P(
    Closings, TestFingerDataTwoDialogs,
    testing::Values(TwoDialogs{"BothCancelled", std::nullopt, IDCANCEL, std::nullopt, IDCANCEL, kOlder},
                    TwoDialogs{"BothOkUnchanged", std::nullopt, IDOK, std::nullopt, IDOK, kOlder},
                    TwoDialogs{"NewerEditedOlderCancelled", "NEW", IDOK, std::nullopt, IDCANCEL, kOlder},
                    TwoDialogs{"OlderEdited", std::nullopt, IDCANCEL, "OLD 旧", IDOK, "OLD 旧"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

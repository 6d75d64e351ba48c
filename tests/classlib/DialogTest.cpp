// Message-map dispatch, the dialog defaults and data exchange, on a real dialog template.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestDialogs.h"
#include "DebugOutput.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/Dialog.h"
#include "classlib/WinApp.h"
#include "MessageBoxWatcher.h"

namespace
{
constexpr UINT kAnswer = WM_APP + 1; // handler returns wParam + lParam
constexpr UINT kNote = WM_APP + 2;   // handler counts, default processing follows
constexpr LRESULT kDragIcon = 0x1234;
constexpr WPARAM kOwnSysCommand = 0x0010; // a window-menu command of the dialog's own
// WM_APP is 0x8000, so this is message 0x8003, the number the exception report is expected to
// show.
constexpr UINT kThrow = WM_APP + 3;       // handler throws

// Runs one scenario inside a live modal dialog and keeps what happened in public counters, which
// the tests read after DoModal has returned. The handlers come in the forms a map entry accepts:
// without a result, with an LRESULT, and with a bool that tells whether the message was taken.
class CProbeDlg : public CDialogImpl<CProbeDlg>
{
public:
    CProbeDlg() : CDialogImpl(IDD_TEST_DIALOG) {}

    static constexpr auto MessageMap()
    {
        return std::to_array<MessageMapEntry<CProbeDlg>>({
            {WM_COMMAND, BN_CLICKED, IDC_TEST_BUTTON, &CProbeDlg::OnPress},
            {kAnswer, &CProbeDlg::OnAnswer},
            {kNote, &CProbeDlg::OnNote},
            {WM_QUERYDRAGICON, &CProbeDlg::OnQueryDragIcon},
            {WM_SYSCOMMAND, &CProbeDlg::OnSysCommand},
            {WM_CLOSE, &CProbeDlg::OnClose},
            {kThrow, &CProbeDlg::OnThrow},
        });
    }

    // Runs inside the dialog once it is initialised; the dialog ends afterwards unless
    // the scenario ended it already.
    std::function<void(CProbeDlg&)> m_scenario;
    int m_presses = 0;
    int m_notes = 0;
    int m_ownSysCommands = 0;
    int m_closes = 0;
    CStringW m_text = L"hello";
    // Zero means no limit: the length check is then left out of the exchange.
    int m_maxChars = 0;
    CEdit m_edit;
    CListBox m_list;

    BOOL OnInitDialog() override
    {
        // Comes before the scenario because scenarios use m_edit, m_list and the loaded text,
        // which must be ready by then.
        CDialog::OnInitDialog();
        if (m_scenario)
            m_scenario(*this);
        ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // TRUE leaves it to the system to set the initial keyboard focus.
        return TRUE;
    }
    // One function serves both directions, loading the controls at initialisation and reading them
    // back in UpdateData(TRUE), so the order of its lines matters for both.
    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Control(dx, IDC_TEST_EDIT, m_edit);
        DDX_Control(dx, IDC_TEST_LIST, m_list);
        DDX_Text(dx, IDC_TEST_EDIT, m_text);
        // Follows the DDX_Text of the same string, so that on saving it judges the text just read
        // and not the former one.
        if (m_maxChars)
            DDV_MaxChars(dx, m_text, m_maxChars);
    }

private:
    void OnPress() { ++m_presses; }
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    void OnNote() { ++m_notes; }
    LRESULT OnQueryDragIcon(WPARAM, LPARAM) { return kDragIcon; }
    // Takes its own command (the low four bits are the system's), leaves the rest.
    bool OnSysCommand(WPARAM command, LPARAM)
    {
        // With the low bits masked, 0x001F becomes 0x0010 and is taken; SC_CLOSE (0xF060) does not
        // match and goes on to default processing.
        if ((command & 0xFFF0) != kOwnSysCommand)
            return false;
        ++m_ownSysCommands;
        return true;
    }
    // The count is how a scenario notices that a WM_SYSCOMMAND got as far as default processing.
    void OnClose() { ++m_closes; }
    [[noreturn]] void OnThrow() { throw std::runtime_error("handler failure"); }
};

// A dialog that binds IDCANCEL itself and ends with a result of its own.
class CCancelBoundDlg : public CDialogImpl<CCancelBoundDlg>
{
public:
    CCancelBoundDlg() : CDialogImpl(IDD_TEST_DIALOG) {}
    static constexpr auto MessageMap()
    {
        return std::to_array<MessageMapEntry<CCancelBoundDlg>>({
            {WM_COMMAND, BN_CLICKED, IDCANCEL, &CCancelBoundDlg::OnExit},
        });
    }
    BOOL OnInitDialog() override
    {
        ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    int m_exits = 0;

private:
    void OnExit()
    {
        ++m_exits;
        // 77 is neither IDOK (1) nor IDCANCEL (2), so this result can come only from this handler.
        EndDialog(77);
    }
};

// Supplies member pointers for the compile-time checks below; no object of it is needed.
struct Handlers
{
    void A() {}
    void B() {}
};

// A second binding of the same command is caught by the compiler's check.
static_assert(!IsUniqueMessageMap(std::to_array<MessageMapEntry<Handlers>>({
    {WM_COMMAND, BN_CLICKED, 5, &Handlers::A},
    {WM_COMMAND, BN_CLICKED, 5, &Handlers::B},
})));
// One handler may serve several entries. What must differ is the message together with its code
// and control: 5 and 6 differ in control, the two entries for control 5 in code.
static_assert(IsUniqueMessageMap(std::to_array<MessageMapEntry<Handlers>>({
    {WM_COMMAND, BN_CLICKED, 5, &Handlers::A},
    {WM_COMMAND, BN_CLICKED, 6, &Handlers::A},
    {WM_COMMAND, BN_DOUBLECLICKED, 5, &Handlers::B},
    {WM_PAINT, &Handlers::B},
})));
// Entries without a control clash on the message alone, even with different handlers.
static_assert(!IsUniqueMessageMap(std::to_array<MessageMapEntry<Handlers>>({
    {WM_PAINT, &Handlers::A},
    {WM_PAINT, &Handlers::B},
})));

TEST(MessageMap, CommandsReachTheirHandlerOnlyForTheirControlAndCode)
{
    struct Case
    {
        WORD id;
        WORD code;
        int presses;
    };
    // The second row has the right control with the wrong code, the last two the right code with
    // the wrong control; only a match of both may count.
    const Case cases[] = {
        {IDC_TEST_BUTTON, BN_CLICKED, 1},
        {IDC_TEST_BUTTON, BN_DOUBLECLICKED, 0},
        {IDC_TEST_EDIT, BN_CLICKED, 0},
        {IDC_TEST_LIST, BN_CLICKED, 0},
    };
    for (const Case& c : cases)
    {
        CProbeDlg dlg;
        // Sent, not posted, so the handler has run before the scenario returns and the dialog
        // begins to close.
        dlg.m_scenario = [&](CProbeDlg& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code)); };
        dlg.DoModal();
        EXPECT_EQ(dlg.m_presses, c.presses) << "control " << c.id << " code " << c.code;
    }
}

TEST(MessageMap, MessageHandlersGiveTheirResults)
{
    CProbeDlg dlg;
    // note starts at -1 so that the expected 0 is seen to come from the message and not from the
    // initial value.
    LRESULT answer = 0, note = -1, dragIcon = 0;
    dlg.m_scenario = [&](CProbeDlg& d) {
        answer = d.SendMessage(kAnswer, 20, 22);
        note = d.SendMessage(kNote);
        dragIcon = d.SendMessage(WM_QUERYDRAGICON);
    };
    dlg.DoModal();
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(dlg.m_notes, 1);
    EXPECT_EQ(note, 0);
    EXPECT_EQ(dragIcon, kDragIcon);
}

TEST(MessageMap, DecidingHandlerLeavesWhatItDeclinesToDefaultProcessing)
{
    CProbeDlg dlg;
    dlg.m_scenario = [&](CProbeDlg& d) {
        // Gives 0x001F: the low four bits, which the system uses itself, must not keep the handler
        // from recognising its command.
        d.SendMessage(WM_SYSCOMMAND, kOwnSysCommand | 0x000F);
        // Checked here, inside the scenario, because the SC_CLOSE sent next raises the same
        // counter.
        EXPECT_EQ(d.m_closes, 0) << "a taken command reached default processing";
        d.SendMessage(WM_SYSCOMMAND, SC_CLOSE); // default processing sends WM_CLOSE
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_ownSysCommands, 1);
    EXPECT_EQ(dlg.m_closes, 1);
}

TEST(DialogProcedure, ReportsAHandlersExceptionAndTheDialogKeepsRunning)
{
    // Must exist before DoModal, since it collects only what is written while its handler is
    // installed.
    const DebugOutput output;
    CProbeDlg dlg;
    LRESULT thrown = -1, answer = 0;
    dlg.m_scenario = [&](CProbeDlg& d) {
        thrown = d.SendMessage(kThrow);
        // These two messages follow the throwing one in the same dialog and show that dispatch
        // still works, for a plain message and for a command.
        answer = d.SendMessage(kAnswer, 20, 22);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED));
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(thrown, 0);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(dlg.m_presses, 1);
    EXPECT_EQ(output.Lines(), std::vector<std::string>{"dialog message 0x8003: handler failure\n"});
}

TEST(DialogDefaults, OkAndCancelEndTheDialogWithTheirResult)
{
    struct Case
    {
        UINT message;
        WPARAM wParam;
        INT_PTR result;
    };
    const Case cases[] = {
        {WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), IDOK},
        {WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), IDCANCEL},
        {WM_CLOSE, 0, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        CProbeDlg dlg;
        // Posted during initialisation, so it is queued ahead of the probe's own closing IDCANCEL
        // and is handled first. That is why the IDOK row can end with IDOK.
        dlg.m_scenario = [&](CProbeDlg& d) { ::PostMessageW(d.m_hWnd, c.message, c.wParam, 0); };
        EXPECT_EQ(dlg.DoModal(), c.result) << "message " << c.message;
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
}

TEST(DialogDefaults, BoundCancelReplacesTheDefault)
{
    CCancelBoundDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_EQ(dlg.m_exits, 1);
}

TEST(DataExchange, InitialisationBindsControlsAndLoadsTexts)
{
    CProbeDlg dlg;
    HWND edit = nullptr, list = nullptr;
    CStringW shown;
    dlg.m_scenario = [&](CProbeDlg& d) {
        edit = d.GetDlgItem(IDC_TEST_EDIT);
        list = d.GetDlgItem(IDC_TEST_LIST);
        // Reads the text through the window handle itself, independent of the m_edit binding that
        // is also being checked.
        CWnd(edit).GetWindowText(shown);
    };
    dlg.DoModal();
    // Without this, two null handles would make the comparisons below pass.
    EXPECT_NE(edit, nullptr);
    EXPECT_EQ(dlg.m_edit.m_hWnd, edit);
    EXPECT_EQ(dlg.m_list.m_hWnd, list);
    EXPECT_EQ(shown, CStringW(L"hello"));
}

TEST(DataExchange, SavingReadsTheControlsBack)
{
    CProbeDlg dlg;
    BOOL saved = FALSE;
    dlg.m_scenario = [&](CProbeDlg& d) {
        d.m_edit.SetWindowText(L"中文 text");
        saved = d.UpdateData(TRUE);
    };
    dlg.DoModal();
    EXPECT_TRUE(saved);
    EXPECT_EQ(dlg.m_text, CStringW(L"中文 text"));
}

TEST(DataExchange, MaximumLengthLimitsTypingAndRefusesLongerTexts)
{
    CWinApp app(L"ddx test");
    CProbeDlg dlg;
    app.m_pMainWnd = &dlg;
    dlg.m_maxChars = 5;
    UINT limit = 0;
    BOOL saved = TRUE;
    SeenMessageBox box;
    dlg.m_scenario = [&](CProbeDlg& d) {
        limit = d.m_edit.GetLimitText();
        // An edit control's limit holds back typing, not SetWindowText, so six characters get in
        // despite the limit of 5 and the check on saving has to refuse them.
        d.m_edit.SetWindowText(L"sixsix");
        // Set up before UpdateData, because the message box is modal and holds that call until it
        // is closed.
        MessageBoxWatcher watcher(d.m_hWnd);
        saved = d.UpdateData(TRUE);
        box = watcher.Result();
    };
    dlg.DoModal();
    EXPECT_EQ(limit, 5u);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text, L"Please enter no more than 5 characters.");
    EXPECT_EQ(box.caption, L"ddx test");
    EXPECT_EQ(dlg.m_text, CStringW(L"sixsix")); // the text read is kept, as before the check
}

TEST(Controls, SortedListLinesKeepTheirItemData)
{
    CProbeDlg dlg;
    // The list stores only pointers to these, so they are declared outside the scenario and
    // outlive the dialog.
    short codes[3] = {3, 5, 9};
    short readBack[3] = {};
    // Neither a valid line nor LB_ERR (-1), so a scenario that never ran would show.
    int firstSelected = -2;
    dlg.m_scenario = [&](CProbeDlg& d) {
        // AddString returns the line where sorting put the text, and the data must go to that
        // line. Zeta lands on 0; Alpha lands on 0 and moves Zeta to 1; Mid lands on 1 and moves
        // Zeta to 2. The data has to move along with its line.
        const wchar_t* names[3] = {L"Zeta", L"Alpha", L"Mid"};
        for (int i = 0; i < 3; ++i)
            d.m_list.SetItemDataPtr(d.m_list.AddString(names[i]), &codes[i]);
        d.m_list.SetCurSel(0);
        firstSelected = d.m_list.GetCurSel();
        for (int line = 0; line < 3; ++line)
            readBack[line] = *static_cast<short*>(d.m_list.GetItemDataPtr(line));
    };
    dlg.DoModal();
    EXPECT_EQ(firstSelected, 0);
    // Sorted: Alpha (5), Mid (9), Zeta (3).
    EXPECT_EQ(readBack[0], 5);
    EXPECT_EQ(readBack[1], 9);
    EXPECT_EQ(readBack[2], 3);
}
} // namespace

// The operator's actions. A person cannot click a window that a message box or a modal
// dialog disables, so before an action on the main dialog the runner answers what stands in
// front of it: a box with OK, a Finger Data dialog with Cancel, the About box with OK.
#include "tests/sessions/Session.h"

#include "classlib/String.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/MessageBoxWindow.h"
#include "tests/harness/Poll.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

namespace sessions
{

namespace
{

bool IsMessageBox(HWND hwnd)
{
    return ::GetDlgItem(hwnd, harness::kMessageBoxTextId) != nullptr;
}

// The ready events' kinds, as the log names them.
const char* KindName(const std::optional<FingerKind>& kind)
{
    return !kind ? "unknown" : *kind == FingerKind::Template ? "template" : "feature";
}

} // namespace

HWND Session::FrontWindow()
{
    const HWND main = Main();
    for (HWND hwnd : harness::VisibleDialogs(Program().Pid()))
        if (hwnd != main && ::IsWindowEnabled(hwnd))
            return hwnd;
    return nullptr;
}

void Session::ClearFront()
{
    for (int i = 0; i < 20; ++i)
    {
        const HWND front = FrontWindow();
        if (!front)
            return;
        DiscoverFingerData();
        const std::wstring caption = Caption(front);
        if (IsMessageBox(front))
            AnswerBox(front);
        else if (m_fingerDialogs.contains(front))
            EndFingerData(front, Action{Verb::FingerData, 0, {}, true, Ending::CancelButton});
        else if (!m_facts.aboutCaption.empty() && caption == m_facts.aboutCaption)
            CloseAbout(front);
        else
            throw CheckFailed{"windows", "an unexpected window in front of the main dialog: \"" +
                                             harness::WideToUtf8(caption) + "\""};
    }
    throw CheckFailed{"windows", "windows keep opening in front of the main dialog"};
}

void Session::AnswerBox(HWND box)
{
    Note("box \"" +
         harness::WideToUtf8(harness::GetText(::GetDlgItem(box, harness::kMessageBoxTextId), AnswerTimeoutMs())) +
         "\" OK");
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    // An event may open a dialog over the box meanwhile, which then must be answered first.
    if (!harness::PollUntil([&] { return !::IsWindow(box) || FrontWindow() != box; }, AnswerTimeoutMs()))
        throw CheckFailed{"answers", "a message box did not close on OK"};
}

void Session::CloseAbout(HWND about)
{
    Program().Click(about, IDOK);
    harness::WaitUntil([&] { return !::IsWindow(about) || !::IsWindowVisible(about); }, "the About box to close");
    Note("About box closed");
}

void Session::EndFingerData(HWND hwnd, const Action& how)
{
    FingerDialog& dialog = m_fingerDialogs.at(hwnd);
    const HWND edit = ::GetDlgItem(hwnd, kFingerDataEdit);
    if (!how.keep)
        harness::SetText(edit, harness::Utf8ToWide(how.text));
    const std::string edited = harness::GetTextBytes(edit, AnswerTimeoutMs());
    FollowJournal();
    const size_t mark = m_journalDone;
    switch (how.ending)
    {
    case Ending::Ok:
        Program().Click(hwnd, IDOK);
        break;
    case Ending::CancelButton:
        Program().Click(hwnd, IDCANCEL);
        break;
    case Ending::Escape:
        ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case Ending::CloseBox:
        ::PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    // OK may be refused (a text too long) with a box of the dialog's: the dialog stays. An
    // event's dialog may open over it as it ends: hidden, it then waits for that one.
    const auto refusal = [&] {
        const HWND front = FrontWindow();
        return front && IsMessageBox(front) && ::GetWindow(front, GW_OWNER) == hwnd;
    };
    if (!harness::PollUntil([&] { return !::IsWindow(hwnd) || !::IsWindowVisible(hwnd) || refusal(); },
                            AnswerTimeoutMs()))
    {
        // An event's dialog opened over it just before its close box was clicked: a disabled
        // window ignores the click, as it would the operator's. Nothing has ended; the
        // dialog waits below the new one.
        if (how.ending != Ending::CloseBox || ::IsWindowEnabled(hwnd))
            throw CheckFailed{"answers", "the Finger Data dialog did not end"};
        Note("Finger Data covered by another before its close box was clicked");
        return;
    }
    if (::IsWindowVisible(hwnd))
    {
        Note("Finger Data refused to end");
        return;
    }
    if (::IsWindow(hwnd) && !harness::PollUntil([&] { return !::IsWindow(hwnd); }, 1000))
    {
        // It gives its text back once the dialog over it has ended, in an order the runner
        // does not follow.
        Note("Finger Data (" + std::string(KindName(dialog.kind)) + ") ended behind another");
        m_held.Forget(FingerKind::Template);
        m_held.Forget(FingerKind::Feature);
        m_endedBehind.push_back(hwnd);
        m_fingerDialogs.erase(hwnd);
        return;
    }
    CheckAnswers(); // the handler that opened the dialog has taken its text back
    const std::string ending[] = {"OK", "Cancel", "Escape", "close box"};
    Note(std::string("Finger Data (") + KindName(dialog.kind) + ") ended by " + ending[static_cast<int>(how.ending)]);
    // What it gave back: the text it showed, unless OK took a changed edit.
    HeldTexts::Text back = dialog.shown;
    if (how.ending == Ending::Ok && edited != dialog.shownBytes)
        back = std::wstring(ToWide(edited).view());
    const std::vector<std::string> meanwhile = m_run->Journal().LinesFrom(mark);
    const bool readyMeanwhile = std::any_of(meanwhile.begin(), meanwhile.end(), [](const std::string& line) {
        return line.rfind("Fire On", 0) == 0 && line.find("Ready") != std::string::npos;
    });
    // A dialog that ended behind this one gives its text back after it.
    std::erase_if(m_endedBehind, [](HWND behind) { return !::IsWindow(behind); });
    const bool certain = dialog.kind && !readyMeanwhile && m_endedBehind.empty();
    if (certain)
        m_held.WriteBack(*dialog.kind, back);
    FollowJournal();
    if (!certain)
    {
        // Which text the program holds now depends on an order the runner cannot see.
        m_held.Forget(FingerKind::Template);
        m_held.Forget(FingerKind::Feature);
    }
    m_fingerDialogs.erase(hwnd);
}

void Session::Do(const Action& action)
{
    const bool onMain = action.verb != Verb::Wait && action.verb != Verb::FingerData;
    if (onMain)
        ClearFront();
    switch (action.verb)
    {
    case Verb::Click:
        Program().Click(action.number);
        break;
    case Verb::CheckSave:
        m_saveMayBeOn = true;
        Program().SetChecked(m_facts.saveImages, !Program().IsChecked(m_facts.saveImages));
        break;
    case Verb::SensorText:
        if (m_facts.sensorIndex)
            Program().SetText(m_facts.sensorIndex, harness::Utf8ToWide(action.text));
        break;
    case Verb::SelectLine: {
        const HWND list = Program().Control(m_facts.devices);
        const auto count = harness::SendTo(list, LB_GETCOUNT);
        // Below the last line a click selects nothing.
        if (action.number < count)
            harness::SendTo(list, LB_SETCURSEL, static_cast<WPARAM>(action.number));
        else
            Note("below the last line");
        break;
    }
    case Verb::FingerData: {
        DiscoverFingerData();
        HWND front = FrontWindow();
        if (front && IsMessageBox(front))
        {
            AnswerBox(front);
            front = FrontWindow();
        }
        if (front && m_fingerDialogs.contains(front))
            EndFingerData(front, action);
        else
            Note("no Finger Data dialog");
        break;
    }
    case Verb::About:
        if (!m_facts.aboutCaption.empty())
        {
            ::PostMessageW(Main(), WM_SYSCOMMAND, m_facts.aboutCommand, 0);
            Program().WaitForDialog(m_facts.aboutCaption, AnswerTimeoutMs());
            // Closed as the operator closes whatever stands in front, newest first (an event's
            // Finger Data dialog may have opened over it).
            ClearFront();
        }
        break;
    case Verb::Wait:
        ::Sleep(static_cast<DWORD>(std::max(action.number, 0)));
        break;
    case Verb::Close:
        break; // Run ends the session
    }
}

} // namespace sessions

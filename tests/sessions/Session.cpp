#include "tests/sessions/Session.h"

#include "classlib/String.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/I386Route.h"
#include "tests/harness/Poll.h"
#include "tests/harness/ProcessMemory.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <tlhelp32.h>

#include <algorithm>

namespace sessions
{

namespace
{

// A program answers a message within this, plus the longest hang the scenario gives a call
// (a hanging call blocks its thread, and the programs call the component on their only one).
constexpr DWORD kAnswerMs = 5000;
// The program ends within this after the closing action, plus three hangs: closing calls
// CloseDevice, UninitDevice and Unadvise.
constexpr DWORD kEndMs = 15000;
// A close that a window in front of the main dialog swallowed is repeated when the main
// dialog is still shown this long after that window was answered.
constexpr DWORD kCloseAgainMs = 2000;
// Private bytes may grow this far above the first reading. The largest image a scenario
// carries is cut at 4 Mi pixels, 8 Mi characters: the reader's text (8 MB) and the event's
// string (16 MB); sent from a thread of the reader's own, a marshalled copy of the string as
// well, and the next swipe's text may be made while the last is handled. The program holds
// the string, its ANSI copy and the decoded block only while the event is handled, and its
// log grows by about 20 KB a line under Wine's 32-bit edit, some hundred lines a session.
// Measured: peaks of up to 95 MB while huge swipes came from the reader's thread, back to
// 2 to 4 MB once they were handled; 2 to 7 MB in sessions without them. A leak of the
// string per huge swipe passes this within a few of them (a start replays the swipe list).
constexpr size_t kMemoryGrowthLimit = 160u << 20;
// The registry is compared with its first copy every this many actions, and at the end.
constexpr int kRegistryEvery = 10;

// A swipe whose image text is longer than this can keep the program busy for seconds (the
// simulated reader, in the program's process, makes the text; the program decodes it), as a
// hang would: the runner then waits longer for answers (four times longer where 32-bit code
// is emulated).
constexpr size_t kHugeImageChars = 2u << 20;
const DWORD kHugeImageMs = harness::For32BitCode(8000);

bool HasHugeImage(const quorlscript::Scenario& scenario)
{
    std::vector<quorlscript::Swipe> swipes = scenario.enrolSwipes;
    swipes.insert(swipes.end(), scenario.captureSwipes.begin(), scenario.captureSwipes.end());
    for (const quorlscript::ScriptEntry& entry : scenario.script)
        if (const auto* event = std::get_if<quorlscript::ScriptEvent>(&entry))
            swipes.push_back(event->swipe);
    return std::any_of(swipes.begin(), swipes.end(), [](const quorlscript::Swipe& swipe) {
        const quorlscript::ImageSpec& image = swipe.image;
        if (image.kind == quorlscript::ImageKind::Hex)
            return image.text.size() > kHugeImageChars;
        const auto w = static_cast<int16_t>(swipe.width), h = static_cast<int16_t>(swipe.height);
        return image.kind != quorlscript::ImageKind::Null && w > 0 && h > 0 &&
               2 * static_cast<size_t>(w) * static_cast<size_t>(h) > kHugeImageChars;
    });
}

int LongestHang(const quorlscript::Scenario& scenario)
{
    const auto& hangs = scenario.faults.hangMs;
    return *std::max_element(hangs.begin(), hangs.end());
}

bool CrashDialogRunning()
{
    const UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    if (!snapshot || !::Process32FirstW(snapshot.get(), &entry))
        return false;
    do
    {
        if (_wcsicmp(entry.szExeFile, L"winedbg.exe") == 0)
            return true;
    } while (::Process32NextW(snapshot.get(), &entry));
    return false;
}

// Events reach the program only through a connection; a recording answers by its script.
bool HeldTextsFollowed(const quorlscript::Scenario& scenario)
{
    return scenario.script.empty() && !scenario.noEvents && !scenario.adviseFails && !scenario.createFails;
}

std::string Megabytes(size_t bytes)
{
    return std::to_string(bytes / 1024 / 1024) + "." + std::to_string(bytes % (1024 * 1024) * 10 / (1024 * 1024)) +
           " MB";
}

} // namespace

Session::Session(const Plan& plan, SessionOutcome& outcome)
    : m_plan(plan), m_outcome(outcome), m_facts(FactsOf(plan.program)),
      m_scenario(quorlscript::ParseScenario(plan.scenario, m_scenarioErrors)),
      m_registryBefore(RegistrySnapshot::Take()), m_files(m_scenario, m_facts),
      m_held(m_scenario, HeldTextsFollowed(m_scenario))
{
}

DWORD Session::HugeSwipeMs() const
{
    return HasHugeImage(m_scenario) ? kHugeImageMs : 0;
}

DWORD Session::AnswerTimeoutMs() const
{
    return kAnswerMs + static_cast<DWORD>(LongestHang(m_scenario)) + HugeSwipeMs();
}

std::wstring Session::Caption(HWND hwnd)
{
    // Read from the window itself, without a message to its busy thread.
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    return text;
}

void Session::Drive()
{
    if (!m_scenarioErrors.empty())
        throw CheckFailed{"scenario", "the reader cannot apply line " + std::to_string(m_scenarioErrors[0].line) +
                                          ": " + m_scenarioErrors[0].message};
    m_started = ::GetTickCount64();
    m_run = std::make_unique<harness::ReaderRun>(m_facts.exePath, m_plan.scenario);
    m_process.reset(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, Program().Pid()));
    if (m_scenario.createFails)
    {
        // The program says so in a box and ends once it is answered: nothing more to do.
        AnswerBox(Program().WaitForMessageBox(AnswerTimeoutMs()).hwnd);
        if (!Program().WaitForExit(kEndMs))
            throw CheckFailed{"end", "the program did not end after telling that the component cannot be created"};
        m_outcome.trace.push_back("#0 start: the component cannot be created; the program ended");
        return;
    }
    m_main = Program().Dialog();
    CheckAll(0);
    m_memoryStart = harness::PrivateBytesOfProcess(Program().Pid());
    m_outcome.trace.push_back("#0 start: " + m_notes + " private " + Megabytes(m_memoryStart));
    m_notes.clear();
    for (const Action& action : m_plan.actions)
    {
        ++m_outcome.action;
        const std::string line = FormatActions({action});
        m_outcome.trace.push_back("#" + std::to_string(m_outcome.action) + " " + line.substr(0, line.find('\n')));
        if (action.verb == Verb::Close)
        {
            End(action);
            break;
        }
        Do(action);
        Note("done");
        CheckAll(m_outcome.action);
        Note("checked");
        m_outcome.trace.back() += m_notes.empty() ? "" : " | " + m_notes;
        m_notes.clear();
    }
}

void Session::Note(const std::string& text)
{
    const ULONGLONG ms = ::GetTickCount64() - m_started;
    m_notes +=
        (m_notes.empty() ? "" : "; ") + std::to_string(ms / 1000) + "." + std::to_string(ms / 100 % 10) + "s " + text;
}

void Session::Run()
{
    try
    {
        Drive();
    }
    catch (const CheckFailed& failed)
    {
        m_outcome.passed = false;
        m_outcome.check = failed.check;
        m_outcome.message = failed.message;
        TellCrash();
    }
    catch (const harness::HarnessError& error)
    {
        m_outcome.passed = false;
        m_outcome.check = "drive";
        m_outcome.message = error.what();
        TellCrash();
    }
    if (!m_notes.empty() && !m_outcome.trace.empty())
        m_outcome.trace.back() += " | " + m_notes;
    m_outcome.log = harness::WideToUtf8(m_log);
    m_outcome.comparisonsChecked = m_held.ComparisonsChecked();
    m_outcome.comparisonsSkipped = m_held.ComparisonsSkipped();
    m_outcome.imagesSaved = m_files.Saved();
    if (m_run)
        m_outcome.journal = m_run->Journal().Lines();
}

void Session::TellCrash()
{
    // A window that stops answering may belong to a program that has just crashed.
    const bool waited = m_outcome.check == "drive" || m_outcome.check == "answers";
    if (!waited || !m_run || !(CrashDialogRunning() || Program().HasExited()))
        return;
    Program().WaitForExit(kEndMs); // the debugger writes its backtrace first
    m_outcome.check = "crash";
    m_outcome.message = "the program crashed (" + ExitCodeText() + ") while the runner waited: " + m_outcome.message;
}

void Session::CheckAll(int action)
{
    CheckAlive();
    CheckAnswers();
    FollowJournal();
    DiscoverFingerData();
    CheckLog();
    const bool saveOn =
        harness::SendTo(::GetDlgItem(m_main, m_facts.saveImages), BM_GETCHECK, 0, 0, AnswerTimeoutMs()) == BST_CHECKED;
    if (std::optional<std::string> wrong = m_files.Check(!m_saveMayBeOn && !saveOn))
        throw CheckFailed{"files", *wrong};
    m_saveMayBeOn = saveOn;
    if (action > 0)
        CheckMemory();
    if (action % kRegistryEvery == 0)
        CheckRegistry();
}

void Session::CheckAlive()
{
    if (CrashDialogRunning())
        throw CheckFailed{"crash", "a crash dialog (winedbg) is running"};
    if (Program().HasExited())
        throw CheckFailed{"alive", "the program ended without being closed, " + ExitCodeText()};
}

std::string Session::ExitCodeText() const
{
    DWORD code = 0;
    ::GetExitCodeProcess(m_process.get(), &code);
    char hex[32];
    std::snprintf(hex, sizeof hex, "exit code 0x%08lX", static_cast<unsigned long>(code));
    return hex;
}

void Session::CheckAnswers()
{
    // Once the close is on its way the main dialog may end (or be ending) while a dialog that
    // a late event opened is still answered; from then on only the program's end is awaited.
    if (m_closing)
        return;
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(Main(), WM_NULL, 0, 0, SMTO_NORMAL, AnswerTimeoutMs(), &result))
        throw CheckFailed{"answers", "the main dialog did not answer a message within " +
                                         std::to_string(AnswerTimeoutMs()) + " ms"};
}

void Session::FollowJournal()
{
    const std::vector<std::string> lines = m_run->Journal().LinesFrom(m_journalDone);
    for (const std::string& line : lines)
    {
        ++m_journalDone;
        if (std::optional<std::string> wrong = m_held.Journal(line))
            throw CheckFailed{"comparison", *wrong};
        if (line.rfind("MatchTemplate ", 0) == 0)
            Note(m_held.Followed() ? "compare checked" : "compare not followed");
    }
}

void Session::DiscoverFingerData()
{
    if (m_facts.fingerDataCaption.empty())
        return;
    std::vector<HWND> found;
    for (HWND hwnd : harness::VisibleDialogs(Program().Pid()))
        if (!m_fingerDialogs.contains(hwnd) && Caption(hwnd) == m_facts.fingerDataCaption)
            found.push_back(hwnd);
    // Older first: a dialog opened while another was up is owned by it.
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) { return ::GetWindow(b, GW_OWNER) == a; });
    for (HWND hwnd : found)
    {
        FingerDialog dialog;
        dialog.shownBytes = harness::GetTextBytes(::GetDlgItem(hwnd, kFingerDataEdit), AnswerTimeoutMs());
        if (std::optional<HeldTexts::Shown> shown = m_held.TakeShown())
        {
            dialog.kind = shown->kind;
            if (shown->text && std::string(ToAnsi(*shown->text).view()) == dialog.shownBytes)
                dialog.shown = shown->text;
        }
        Note(std::string("Finger Data opened (") +
             (!dialog.kind                           ? "unknown event"
              : *dialog.kind == FingerKind::Template ? "template"
                                                     : "feature") +
             (dialog.shown ? "" : ", text unknown") + ")");
        m_fingerDialogs.emplace(hwnd, std::move(dialog));
    }
}

void Session::CheckLog()
{
    const std::wstring now = harness::GetText(::GetDlgItem(m_main, m_facts.log), AnswerTimeoutMs());
    if (now.compare(0, m_log.size(), m_log) != 0)
        throw CheckFailed{"log", "the log lost earlier text; it holds:\n" + harness::WideToUtf8(now)};
    if (now.size() > m_log.size())
        Note("log +" + std::to_string(now.size() - m_log.size()));
    m_log = now;
}

void Session::CheckMemory()
{
    const size_t bytes = harness::PrivateBytesOfProcess(Program().Pid());
    const size_t growth = bytes > m_memoryStart ? bytes - m_memoryStart : 0;
    m_outcome.peakGrowthBytes = std::max(m_outcome.peakGrowthBytes, growth);
    if (growth > kMemoryGrowthLimit)
        throw CheckFailed{"memory", "private bytes grew by " + Megabytes(growth) + " (limit " +
                                        Megabytes(kMemoryGrowthLimit) + ")"};
}

void Session::CheckRegistry()
{
    if (std::optional<std::string> difference = RegistrySnapshot::Take().DifferenceFrom(m_registryBefore))
        throw CheckFailed{"registry", *difference};
    Note("registry unchanged");
}

void Session::SendClose(Ending ending)
{
    const HWND main = Main();
    switch (ending)
    {
    case Ending::Ok:
        ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        break;
    case Ending::CancelButton:
        ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    case Ending::Escape:
        // The dialog's message loop makes Escape on any of its buttons a Cancel.
        ::PostMessageW(::GetDlgItem(main, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case Ending::CloseBox:
        ::PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

void Session::End(const Action& close)
{
    ClearFront();
    m_closing = true;
    SendClose(close.ending);
    // Events may still open a window meanwhile: the operator answers it. A close box
    // clicked while such a window disabled the main dialog does nothing, and Escape reaches
    // the main dialog's buttons only through its own message loop: the operator then closes
    // again once the main dialog is in front and still there.
    const bool mayBeLost = close.ending == Ending::CloseBox || close.ending == Ending::Escape;
    // A huge swipe that came just before keeps the program busy as long as a hang would.
    const ULONGLONG deadline =
        ::GetTickCount64() + kEndMs + 3 * static_cast<ULONGLONG>(LongestHang(m_scenario)) + HugeSwipeMs();
    while (!Program().WaitForExit(100))
    {
        if (CrashDialogRunning())
            throw CheckFailed{"crash", "a crash dialog (winedbg) is running"};
        if (::GetTickCount64() > deadline)
            throw CheckFailed{"end", "the program did not end after the closing action (" + WindowsState() + ")"};
        if (!FrontWindow())
            continue;
        ClearFront();
        if (mayBeLost &&
            !harness::PollUntil([&] { return Program().HasExited() || !::IsWindowVisible(Main()); }, kCloseAgainMs) &&
            !FrontWindow() && ::IsWindowEnabled(Main()))
        {
            Note("closed again");
            SendClose(close.ending);
        }
    }
    DWORD code = 0;
    ::GetExitCodeProcess(m_process.get(), &code);
    Note("ended, exit code " + std::to_string(code));
    if (code != 0)
        throw CheckFailed{"end", "the program ended with exit code " + std::to_string(code)};
    FollowJournal();
    if (std::optional<std::string> wrong = m_files.Check(!m_saveMayBeOn))
        throw CheckFailed{"files", *wrong};
    CheckRegistry();
}

std::string Session::WindowsState()
{
    const HWND main = Main();
    DWORD_PTR result = 0;
    std::string state =
        std::string("main dialog ") +
        (!::IsWindow(main)         ? "gone"
         : ::IsWindowVisible(main) ? "shown"
                                   : "hidden") +
        (::IsWindow(main) && !::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &result)
             ? ", not answering"
             : "");
    for (HWND hwnd : harness::VisibleDialogs(Program().Pid()))
        if (hwnd != main)
            state +=
                "; \"" + harness::WideToUtf8(Caption(hwnd)) + "\"" + (::IsWindowEnabled(hwnd) ? "" : " (disabled)");
    return state;
}

SessionOutcome RunSession(const Plan& plan)
{
    SessionOutcome outcome;
    Session(plan, outcome).Run();
    return outcome;
}

} // namespace sessions

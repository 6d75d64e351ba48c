#pragma once
// One session in progress: the program under test with its scenario and journal, and what the
// runner follows of it between actions. Session.cpp starts, checks and ends it;
// SessionActions.cpp does the operator's actions.
#include "tests/sessions/HeldTexts.h"
#include "tests/sessions/ImageFiles.h"
#include "tests/sessions/ProgramFacts.h"
#include "tests/sessions/RegistrySnapshot.h"
#include "tests/sessions/SessionRunner.h"

#include "quorlscript/Scenario.h"
#include "tests/harness/ReaderRun.h"

#include "classlib/Handle.h"

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sessions
{

// A check that failed: the runner stops there.
struct CheckFailed
{
    std::string check;
    std::string message;
};

class Session
{
public:
    Session(const Plan& plan, SessionOutcome& outcome);
    void Run();

private:
    // A Finger Data dialog the runner has seen, with what it showed.
    struct FingerDialog
    {
        std::optional<FingerKind> kind; // none: the runner could not tell which event opened it
        HeldTexts::Text shown;          // the exact text behind what it shows; none: unknown
        std::string shownBytes;         // its edit's bytes when first seen
    };

    // Session.cpp
    // Starts the program and does the plan's actions; throws CheckFailed.
    void Drive();
    void CheckAll(int action);
    void CheckAlive();
    void CheckAnswers();
    void FollowJournal();
    void CheckLog();
    void CheckMemory();
    void CheckRegistry();
    void DiscoverFingerData();
    void End(const Action& close);
    void SendClose(Ending ending);
    // What stands on the screen when the program does not end: for the failure's message.
    std::string WindowsState();
    // Adds to the current action's line of the trace, with the session's time.
    void Note(const std::string& text);

    // SessionActions.cpp
    void Do(const Action& action);
    // Answers whatever stands in front of the main dialog, newest first.
    void ClearFront();
    // The enabled dialog or box of the program that is not the main dialog, if any.
    HWND FrontWindow();
    void EndFingerData(HWND dialog, const Action& how);
    void AnswerBox(HWND box);
    void CloseAbout(HWND about);

    harness::ProgramUnderTest& Program() { return m_run->Program(); }
    HWND Main() { return m_main; }
    // How long a huge swipe in the scenario may keep the program busy (0 without one).
    DWORD HugeSwipeMs() const;
    DWORD AnswerTimeoutMs() const;
    static std::wstring Caption(HWND hwnd);
    std::string ExitCodeText() const;
    // Tells a failed wait for an answer as the crash it was, when the program has crashed.
    void TellCrash();

    const Plan& m_plan;
    SessionOutcome& m_outcome;
    const ProgramFacts& m_facts;
    quorlscript::Scenario m_scenario;
    std::vector<quorlscript::ScenarioError> m_scenarioErrors;
    RegistrySnapshot m_registryBefore;
    ImageFiles m_files;
    HeldTexts m_held;
    std::unique_ptr<harness::ReaderRun> m_run;
    UniqueKernelHandle m_process; // kept for the exit code

    HWND m_main = nullptr;      // the main dialog, found once the program is up
    size_t m_journalDone = 0;   // journal lines followed so far
    std::wstring m_log;         // the log as last read
    size_t m_memoryStart = 0;   // private bytes at the first check
    bool m_saveMayBeOn = false; // the save box was on, or was clicked, since the last check
    bool m_closing = false;     // the closing action has been sent
    std::map<HWND, FingerDialog> m_fingerDialogs;
    std::vector<HWND> m_endedBehind; // Finger Data dialogs ended while another was over them
    ULONGLONG m_started = 0;         // when the program was started
    std::string m_notes;             // what the runner saw during the current action
};

} // namespace sessions

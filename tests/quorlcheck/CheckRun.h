#pragma once
// One run of the 32-bit quorlcheck.exe against the simulated reader: a scenario of the test's
// own, a fresh journal, the checker's standard output and standard error and each step's
// verdict as it printed it.
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/Scenario.h"
#include "tests/harness/TempFile.h"

namespace quorlcheck_test
{

// A sound reader, quick: three enrolment swipes and one capture swipe, each 10 ms after the
// one before, so that a run takes a few seconds; and a match only for the texts its own
// events sent (anything else, empty texts too, an error code).
inline constexpr std::string_view kCleanReader = "ready_delay 10\n"
                                                 "swipe template delay=10\n"
                                                 "swipe template delay=10\n"
                                                 "swipe template delay=10\n"
                                                 "swipe feature delay=10\n"
                                                 "score_unmatched -3\n";

struct CheckRun
{
    DWORD exitCode = 0;
    std::string output;         // standard output, then standard error, UTF-8
    std::string standardOutput; // each alone
    std::string standardError;
    std::map<std::string, std::string> verdicts; // step id -> PASS, DEVIATION, FAIL or SKIPPED (the summary's)
    std::vector<std::string> journal;            // the simulated reader's

    // The steps with that verdict.
    std::set<std::string> With(std::string_view verdict) const;
    // The message the summary prints under a step (empty for none).
    std::string MessageOf(std::string_view id) const;
};

// The checker's path (a Windows path).
std::wstring CheckerPath();

// The checker started with `arguments` (after its path) and the scenario, not yet waited for;
// `beforeItRuns`, when given, is done while its process exists and has not run yet. Ended
// when dropped unfinished.
class RunningChecker
{
public:
    RunningChecker(std::string_view scenario, const std::wstring& arguments,
                   const std::wstring& program = CheckerPath(), const std::function<void()>& beforeItRuns = {});
    RunningChecker(const RunningChecker&) = delete;
    RunningChecker& operator=(const RunningChecker&) = delete;
    ~RunningChecker();

    HANDLE Process() const noexcept { return m_process; }
    // The scenario file the reader is told to read (a Windows path).
    const std::wstring& ScenarioPath() const noexcept { return m_scenario.Path(); }
    DWORD ProcessId() const noexcept { return m_processId; }
    // What it has printed on standard output so far.
    std::string OutputSoFar() const { return m_output.Read(); }
    // Waits for its end and reads back what it printed; fails the running test
    // (HarnessError) when it does not end within `seconds`.
    CheckRun Finish(int seconds = 240);

private:
    harness::Scenario m_scenario;
    harness::Journal m_journal;
    harness::TempFile m_output{L"qco"};
    harness::TempFile m_errors{L"qce"};
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

// Runs the checker with `arguments` (after its path) and the scenario; fails the running test
// (HarnessError) when it does not end within `seconds`.
CheckRun RunChecker(std::string_view scenario, const std::wstring& arguments, int seconds = 240);

} // namespace quorlcheck_test

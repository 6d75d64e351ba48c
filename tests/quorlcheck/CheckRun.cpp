// Runs quorlcheck.exe and reads back what it printed.
#include "tests/quorlcheck/CheckRun.h"

#include <regex>
#include <sstream>
#include <utility>

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

namespace quorlcheck_test
{

std::wstring CheckerPath()
{
    return harness::WindowsPath(QUORLCHECK_EXE);
}

std::set<std::string> CheckRun::With(std::string_view verdict) const
{
    std::set<std::string> ids;
    for (const auto& [id, word] : verdicts)
        if (word == verdict)
            ids.insert(id);
    return ids;
}

std::string CheckRun::MessageOf(std::string_view id) const
{
    // The summary's line of the step, then its message indented on the lines below it.
    std::istringstream lines(output);
    std::string line;
    std::string message;
    bool found = false;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (found)
        {
            if (line.empty() || line[0] != ' ')
                break;
            message += line.substr(line.find_first_not_of(' '));
            continue;
        }
        std::istringstream words(line);
        std::string verdict, step;
        words >> verdict >> step;
        found = step == id && verdicts.count(step) != 0;
    }
    return message;
}

namespace
{

// A file the checker writes one of its standard handles to.
HANDLE InheritableOutput(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw harness::HarnessError("cannot create the checker's output file");
    return file;
}

} // namespace

RunningChecker::RunningChecker(std::string_view scenario, const std::wstring& arguments, const std::wstring& program,
                               const std::function<void()>& beforeItRuns)
    : m_scenario(scenario)
{
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", m_scenario.Path().c_str());
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", m_journal.Path().c_str());
    const HANDLE out = InheritableOutput(m_output.Path());
    const HANDLE err = InheritableOutput(m_errors.Path());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::wstring line = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                          CREATE_NO_WINDOW | (beforeItRuns ? CREATE_SUSPENDED : 0), nullptr, nullptr,
                                          &startup, &process);
    ::CloseHandle(out);
    ::CloseHandle(err);
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", nullptr);
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", nullptr);
    if (!started)
        throw harness::HarnessError("cannot start " + harness::WideToUtf8(program));
    m_process = process.hProcess;
    m_processId = process.dwProcessId;
    if (beforeItRuns)
    {
        beforeItRuns();
        ::ResumeThread(process.hThread);
    }
    ::CloseHandle(process.hThread);
}

RunningChecker::~RunningChecker()
{
    if (!m_process)
        return;
    ::TerminateProcess(m_process, 1);
    ::WaitForSingleObject(m_process, 5000);
    ::CloseHandle(m_process);
}

CheckRun RunningChecker::Finish(int seconds)
{
    const DWORD waited = ::WaitForSingleObject(m_process, static_cast<DWORD>(seconds) * 1000);
    if (waited != WAIT_OBJECT_0)
        throw harness::HarnessError("quorlcheck did not end within " + std::to_string(seconds) + " s:\n" +
                                    OutputSoFar());
    CheckRun run;
    ::GetExitCodeProcess(m_process, &run.exitCode);
    ::CloseHandle(std::exchange(m_process, nullptr));
    run.standardOutput = m_output.Read();
    run.standardError = m_errors.Read();
    run.output = run.standardOutput + run.standardError;
    run.journal = m_journal.Lines();
    static const std::regex kStepLine(R"(^(PASS|DEVIATION|FAIL|SKIPPED) +([a-z_]+\.[a-z_]+) )");
    std::istringstream lines(run.standardOutput);
    std::string text;
    while (std::getline(lines, text))
    {
        std::smatch match;
        if (std::regex_search(text, match, kStepLine))
            run.verdicts[match[2]] = match[1];
    }
    return run;
}

CheckRun RunChecker(std::string_view scenarioText, const std::wstring& arguments, int seconds)
{
    return RunningChecker(scenarioText, arguments).Finish(seconds);
}

} // namespace quorlcheck_test

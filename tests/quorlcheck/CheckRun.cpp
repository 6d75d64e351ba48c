// Runs quorlcheck.exe and reads back what it printed.
#include "tests/quorlcheck/CheckRun.h"

#include <regex>
#include <sstream>

#include "tests/harness/HarnessError.h"
#include "tests/harness/Scenario.h"
#include "tests/harness/TempFile.h"
#include "tests/harness/Text.h"

namespace quorlcheck_test {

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

// Works in two phases over the printed output: search for the step's line, then collect the
// indented lines under it until a blank or unindented one. An id without a parsed verdict never
// starts the second phase and gives an empty string.
std::string CheckRun::MessageOf(std::string_view id) const
{
    // The summary's line of the step, then its message indented on the lines below it.
    std::istringstream lines(output);
    std::string line;
    std::string message;
    bool found = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (found) {
            if (line.empty() || line[0] != ' ')
                break;
            // Drops the indentation and joins the lines with nothing between them.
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

CheckRun RunChecker(std::string_view scenarioText, const std::wstring& arguments, int seconds)
{
    harness::Scenario scenario(scenarioText);
    harness::Journal journal;
    harness::TempFile output(L"qco");
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", scenario.Path().c_str());
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", journal.Path().c_str());

    // The TRUE makes the file handle inheritable; without it the child could not write to it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE out = ::CreateFileW(output.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        throw harness::HarnessError("cannot create the checker's output file");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = out;
    // The quotes keep a path with spaces as one argument. The string is a non-const local because
    // CreateProcessW may write into the command line it is given.
    std::wstring line = L"\"" + CheckerPath() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    // The child takes its copy of the environment and of the inheritable handle here, so the
    // variables have to be set before this call, and both they and the handle can be dropped right
    // after it, even when the start failed.
    const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                          &startup, &process);
    ::CloseHandle(out);
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", nullptr);
    ::SetEnvironmentVariableW(L"QUORL_SIM_JOURNAL", nullptr);
    if (!started)
        throw harness::HarnessError("cannot start " + harness::WideToUtf8(CheckerPath()));
    ::CloseHandle(process.hThread);
    // Takes milliseconds: the default 240 s becomes 240000.
    const DWORD waited = ::WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds) * 1000);
    CheckRun run;
    // Whatever the wait returned other than the process's end is treated as an overrun: the child
    // is stopped, and what it had printed so far goes into the error.
    if (waited != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
        ::CloseHandle(process.hProcess);
        throw harness::HarnessError("quorlcheck did not end within " + std::to_string(seconds) + " s:\n" + output.Read());
    }
    ::GetExitCodeProcess(process.hProcess, &run.exitCode);
    ::CloseHandle(process.hProcess);
    // Read only once the process has ended, so that its output is complete.
    run.output = output.Read();
    run.journal = journal.Lines();
    // The line must start with the verdict, and the id must be two lower-case parts around a dot
    // with a space after it: "FAIL identity.class " stores "FAIL" under "identity.class". Other
    // lines are passed over, and a repeated id keeps its last verdict.
    static const std::regex kStepLine(R"(^(PASS|DEVIATION|FAIL|SKIPPED) +([a-z_]+\.[a-z_]+) )");
    std::istringstream lines(run.output);
    std::string text;
    while (std::getline(lines, text)) {
        std::smatch match;
        if (std::regex_search(text, match, kStepLine))
            run.verdicts[match[2]] = match[1];
    }
    return run;
}

} // namespace quorlcheck_test

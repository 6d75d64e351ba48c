#include "tests/sessions/FailureFolder.h"

#include "tests/harness/Files.h"
#include "tests/harness/Text.h"

#include <filesystem>

namespace sessions
{

namespace
{

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::string ReplayCommand(const Plan& plan)
{
    return "bash scripts/fuzz-sessions.sh --program " + std::string(ProgramName(plan.program)) + " --seed " +
           std::to_string(plan.seed);
}

std::string WriteFailureFolder(const std::string& root, const Plan& plan, const SessionOutcome& outcome,
                               const std::string& suffix)
{
    const std::string folder =
        root + "/" + std::string(ProgramName(plan.program)) + "-" + std::to_string(plan.seed) + suffix;
    // Only file access uses the Windows spelling. The returned path and the one in the report keep
    // that of root: "out" with seed 42 and suffix "-b" gives "out/", the program's name and
    // "-42-b".
    const std::wstring windowsFolder = harness::WindowsPath(folder);
    std::filesystem::create_directories(std::filesystem::path(windowsFolder));
    const auto write = [&](const wchar_t* name, const std::string& text) {
        harness::WriteFileBytes(windowsFolder + L"\\" + name, text);
    };
    write(L"session.scenario", plan.scenario);
    write(L"session.actions", FormatActions(plan.actions));
    write(L"trace.txt", Lines(outcome.trace));
    write(L"log.txt", outcome.log);
    write(L"journal.txt", Lines(outcome.journal));
    write(L"failure.txt", Report(plan, outcome, folder));
    return folder;
}

std::string Report(const Plan& plan, const SessionOutcome& outcome, const std::string& folder)
{
    std::string report = "session failed: program " + std::string(ProgramName(plan.program)) + ", seed " +
                         std::to_string(plan.seed) + ", action " + std::to_string(outcome.action) + ", check " +
                         outcome.check + ": " + outcome.message + "\n";
    if (outcome.action > 0 && static_cast<size_t>(outcome.action) <= outcome.trace.size())
        report += "  at " + outcome.trace[static_cast<size_t>(outcome.action)] + "\n";
    report += "  replay: " + ReplayCommand(plan) + "\n";
    // An empty folder drops this line, so a report can also be made for a session that wrote no
    // files.
    if (!folder.empty())
        report += "  files:  " + folder + " (or: bash scripts/fuzz-sessions.sh --replay " + folder + ")\n";
    return report;
}

} // namespace sessions

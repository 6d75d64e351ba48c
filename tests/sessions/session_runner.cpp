// session_runner: runs random sessions of a reader program outside CI, for replay and fuzzing
// (scripts/fuzz-sessions.sh starts it in the Wine session).
//   session_runner --program sample|test --seed N                  one session from its seed
//   session_runner --program sample|test --scenario F --actions F   one session from its files
//   session_runner [--program sample|test] --minutes M              fresh seeds until M minutes pass
// --trace: print each session's trace (every action with what the runner saw) as well.
// --failures DIR: where failed sessions leave their files (default: the build tree's
// sessions/failures). Exit code 0: every session passed; 1: one failed; 2: a wrong command line.
#include "tests/sessions/FailureFolder.h"
#include "tests/sessions/SessionRunner.h"

#include "tests/harness/Files.h"
#include "tests/harness/Text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace sessions;

struct CommandLine
{
    std::vector<Program> programs{Program::Sample, Program::Test};
    std::optional<std::uint64_t> seed;
    std::string scenarioFile, actionsFile;
    double minutes = 0;
    std::string failures = SESSIONS_FAILURES;
    bool trace = false;
};

CommandLine Parse(int argc, char** argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--trace")
        {
            command.trace = true;
            continue;
        }
        if (i + 1 >= argc)
            throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--program" && (value == "sample" || value == "test"))
            command.programs = {value == "sample" ? Program::Sample : Program::Test};
        else if (option == "--seed")
            command.seed = std::stoull(value);
        else if (option == "--scenario")
            command.scenarioFile = value;
        else if (option == "--actions")
            command.actionsFile = value;
        else if (option == "--minutes")
            command.minutes = std::stod(value);
        else if (option == "--failures")
            command.failures = value;
        else
            throw std::invalid_argument("unknown option " + option + " " + value);
    }
    const bool files = !command.scenarioFile.empty() || !command.actionsFile.empty();
    if (files && (command.scenarioFile.empty() || command.actionsFile.empty() || command.programs.size() != 1))
        throw std::invalid_argument("--scenario and --actions go together, with --program");
    if (int(files) + int(command.seed.has_value()) + int(command.minutes > 0) != 1)
        throw std::invalid_argument("give one of --seed, --scenario/--actions, --minutes");
    if (command.seed && command.programs.size() != 1)
        throw std::invalid_argument("--seed needs --program");
    return command;
}

std::string ReadOrThrow(const std::string& path)
{
    const std::optional<std::string> text = harness::ReadFileBytes(harness::WindowsPath(path));
    if (!text)
        throw std::invalid_argument("cannot read " + path);
    return *text;
}

// Runs one session and prints its line (or its failure); true when it passed.
bool RunAndReport(const Plan& plan, const CommandLine& command, const std::string& filesReplay = {})
{
    const SessionOutcome outcome = RunSession(plan);
    if (command.trace)
        for (const std::string& line : outcome.trace)
            std::printf("  %s\n", line.c_str());
    const std::string name = std::string(ProgramName(plan.program)) + " seed " + std::to_string(plan.seed);
    if (outcome.passed)
    {
        std::printf(
            "%s: passed (%zu actions, %d comparisons checked, %d skipped, %zu images saved, peak growth %zu KB)\n",
            name.c_str(), plan.actions.size(), outcome.comparisonsChecked, outcome.comparisonsSkipped,
            outcome.imagesSaved, outcome.peakGrowthBytes / 1024);
        std::fflush(stdout);
        return true;
    }
    // A session from its files leaves its own folder beside the one it came from.
    const std::string folder =
        WriteFailureFolder(command.failures, plan, outcome, filesReplay.empty() ? "" : "-replay");
    std::string report = Report(plan, outcome, folder);
    if (!filesReplay.empty())
        report += "  (this session came from its files: " + filesReplay + ")\n";
    std::printf("%s", report.c_str());
    std::fflush(stdout);
    return false;
}

int Fuzz(const CommandLine& command)
{
    std::random_device device;
    std::mt19937_64 fresh((std::uint64_t(device()) << 32) ^ device() ^ ::GetTickCount64());
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(command.minutes * 60000);
    std::vector<std::string> failed;
    int sessions = 0;
    for (size_t i = 0; ::GetTickCount64() < end; ++i)
    {
        const Program program = command.programs[i % command.programs.size()];
        const Plan plan = MakePlan(program, fresh() % 1000000000);
        ++sessions;
        if (!RunAndReport(plan, command))
            failed.push_back(ReplayCommand(plan));
    }
    std::printf("\n%d sessions, %zu failed\n", sessions, failed.size());
    for (const std::string& replay : failed)
        std::printf("  %s\n", replay.c_str());
    return failed.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine command;
    try
    {
        command = Parse(argc, argv);
        if (command.minutes > 0)
            return Fuzz(command);
        if (command.seed)
            return RunAndReport(MakePlan(command.programs[0], *command.seed), command) ? 0 : 1;
        Plan plan;
        plan.program = command.programs[0];
        plan.scenario = ReadOrThrow(command.scenarioFile);
        // A plan's scenario names its seed in its first line ("# session plan: test, seed 5").
        const size_t seed = plan.scenario.find(", seed ");
        if (seed != std::string::npos && seed < plan.scenario.find('\n'))
            plan.seed = std::strtoull(plan.scenario.c_str() + seed + 7, nullptr, 10);
        plan.actions = ParseActions(ReadOrThrow(command.actionsFile));
        return RunAndReport(plan, command, command.scenarioFile) ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "session_runner: %s\n", error.what());
        return 2;
    }
}

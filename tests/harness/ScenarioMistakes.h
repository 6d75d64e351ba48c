#pragma once
// Scenario files with each kind of mistake, which the simulated reader refuses (the class
// factory fails, the journal keeps the error), and a run of a program on one: what the
// tests of each program and of quorlcheck show them with.
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Scenario.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace harness
{

struct ScenarioMistake
{
    const char* name;
    std::optional<std::string> text; // none: the file does not exist
    int line;                        // where the mistake is; 0: the file as a whole
    std::string message;

    // The journal's line for it.
    std::string JournalLine() const { return "ScenarioError " + std::to_string(line) + " " + message; }
    // What the reader's error information says of it after "simulated reader: <file>".
    std::string Told() const { return (line ? ": line " + std::to_string(line) + ": " : std::string(": ")) + message; }
};

inline void PrintTo(const ScenarioMistake& mistake, std::ostream* out)
{
    *out << mistake.name;
}

// Unknown directive, bad number, unknown method, unknown key, missing file.
const std::vector<ScenarioMistake>& ScenarioMistakes();

// A program started on the mistake's file with a fresh journal.
class MistakeRun
{
public:
    MistakeRun(const std::wstring& exePath, const ScenarioMistake& mistake);

    ProgramUnderTest& Program() noexcept { return m_program; }
    std::vector<std::string> JournalLines() const { return m_journal.Lines(); }

private:
    Scenario m_scenario;
    Journal m_journal;
    ProgramUnderTest m_program;
};

} // namespace harness

#include "tests/harness/ReaderRun.h"

#include <algorithm>

namespace harness
{

// The scenario, journal and output files are declared before the program, so they exist when it
// starts and outlive it on destruction.
ReaderRun::ReaderRun(const std::wstring& exePath, std::string_view scenario, const std::wstring& arguments)
    : m_scenario(scenario),
      m_program(exePath, {{L"QUORL_SIM_SCENARIO", m_scenario.Path()}, {L"QUORL_SIM_JOURNAL", m_journal.Path()}},
                arguments, m_output.Path())
{
}

std::vector<std::string> ReaderRun::ScenarioErrors() const
{
    std::vector<std::string> errors;
    for (std::string& line : m_journal.Lines())
        if (line.rfind("ScenarioError", 0) == 0)
            errors.push_back(std::move(line));
    return errors;
}

size_t ReaderRun::JournalMark()
{
    m_program.Dialog();
    return m_journal.Lines().size();
}

void ReaderRun::WaitForJournal(const std::string& line) const
{
    // Whole lines are compared over the whole journal, so an equal line written earlier ends the
    // wait at once.
    WaitUntil(
        [&] {
            const std::vector<std::string> lines = m_journal.Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        },
        "the journal line \"" + line + "\"");
}

std::vector<std::string> ReaderRun::ClickAndCalls(int button)
{
    const size_t mark = JournalMark();
    m_program.Click(button);
    return CallsSince(mark);
}

std::vector<std::string> ReaderRun::EndAndCalls(int command)
{
    const size_t mark = JournalMark();
    if (command)
        m_program.PostCommand(command);
    else
        ::PostMessageW(m_program.Dialog(), WM_CLOSE, 0, 0);
    if (!m_program.WaitForExit())
        throw HarnessError("the program did not end");
    return CallsSince(mark);
}

} // namespace harness

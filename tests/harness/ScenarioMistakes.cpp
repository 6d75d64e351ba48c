#include "tests/harness/ScenarioMistakes.h"

namespace harness
{

const std::vector<ScenarioMistake>& ScenarioMistakes()
{
    static const std::vector<ScenarioMistake> mistakes = {
        {"UnknownDirective", "serial SN-1\ndevcie 7 \"Mid\"\n", 2, "unknown directive devcie; did you mean device?"},
        {"BadNumber", "serial SN-1\nscore eighty\n", 2,
         "bad score eighty: a number is decimal or 0x hex, optionally negative"},
        {"UnknownMethod", "serial SN-1\ncrash MatchTemplat\n", 2,
         "unknown method MatchTemplat; did you mean MatchTemplate?"},
        {"UnknownKey", "serial SN-1\nswipe template widht=300\n", 2, "unknown swipe key widht; did you mean width?"},
        {"MissingFile", std::nullopt, 0, "cannot read the file"},
    };
    return mistakes;
}

MistakeRun::MistakeRun(const std::wstring& exePath, const ScenarioMistake& mistake)
    : m_scenario(mistake.text.value_or("")),
      m_program(exePath, {{L"QUORL_SIM_SCENARIO", mistake.text ? m_scenario.Path() : m_scenario.Path() + L".missing"},
                          {L"QUORL_SIM_JOURNAL", m_journal.Path()}})
{
}

} // namespace harness

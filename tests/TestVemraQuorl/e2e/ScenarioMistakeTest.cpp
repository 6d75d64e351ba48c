// A scenario with a mistake is never played as if it were right: the simulated reader
// refuses creation, so the program shows its creation failure and ends, and the journal
// names the line and the mistake.
#include "tests/TestVemraQuorl/e2e/ProgramFile.h"
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/ScenarioMistakes.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

using namespace testvemraquorl_e2e;

namespace
{

class TestScenarioMistake : public testing::TestWithParam<harness::ScenarioMistake>
{
};

TEST_P(TestScenarioMistake, ShowsTheCreationFailureAndEnds)
{
    const harness::ScenarioMistake& mistake = GetParam();
    harness::MistakeRun run(TestExePath(), mistake);
    auto& program = run.Program();
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    EXPECT_EQ(box.textBytes, "Create Quorl COM failure!\n");
    EXPECT_EQ(harness::GetTextBytes(box.hwnd), kProgramName);
    program.Dismiss(box);
    EXPECT_TRUE(program.WaitForExit());
    EXPECT_EQ(run.JournalLines(), (std::vector<std::string>{mistake.JournalLine(), "ScenarioRefused"}));
}

INSTANTIATE_TEST_SUITE_P(Mistakes, TestScenarioMistake, testing::ValuesIn(harness::ScenarioMistakes()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

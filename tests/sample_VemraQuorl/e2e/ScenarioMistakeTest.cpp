// A scenario with a mistake is never played as if it were right: the simulated reader
// refuses creation, so the program shows its creation failure and ends, and the journal
// names the line and the mistake.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/ScenarioMistakes.h"

#include <gtest/gtest.h>

using namespace sample_e2e;

namespace
{

class SampleScenarioMistake : public testing::TestWithParam<harness::ScenarioMistake>
{
};

TEST_P(SampleScenarioMistake, ShowsTheCreationFailureAndEnds)
{
    const harness::ScenarioMistake& mistake = GetParam();
    harness::MistakeRun run(SampleExePath(), mistake);
    auto& program = run.Program();
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    EXPECT_EQ(box.text, L"Zemi组件创建失败，您是否已经安装成功？请修复或联系相关工程师\n");
    EXPECT_EQ(box.caption, kProgramName);
    program.Dismiss(box);
    EXPECT_TRUE(program.WaitForExit());
    EXPECT_EQ(run.JournalLines(), (std::vector<std::string>{mistake.JournalLine(), "ScenarioRefused"}));
}

INSTANTIATE_TEST_SUITE_P(Mistakes, SampleScenarioMistake, testing::ValuesIn(harness::ScenarioMistakes()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

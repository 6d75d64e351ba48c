// quorlcheck on a scenario the simulated reader refuses: the class step fails with what the
// component says about its creation failure, the file, the line and the mistake, and the
// checker asks the object for nothing.
#include "tests/quorlcheck/CheckRun.h"

#include "tests/harness/ScenarioMistakes.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

namespace quorlcheck_test
{
namespace
{

class QuorlcheckScenarioMistake : public testing::TestWithParam<harness::ScenarioMistake>
{
};

TEST_P(QuorlcheckScenarioMistake, FailsTheClassStepWithTheFileTheLineAndTheMistake)
{
    const harness::ScenarioMistake& mistake = GetParam();
    // A missing file: the one written for the run, deleted before the checker runs.
    RunningChecker checker(mistake.text.value_or(""), L"--timeout 60", CheckerPath(), [&] {
        if (!mistake.text)
            ::DeleteFileW(checker.ScenarioPath().c_str());
    });
    const std::string file = harness::WideToUtf8(checker.ScenarioPath());
    const CheckRun run = checker.Finish();
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    EXPECT_EQ(run.With("FAIL"), std::set<std::string>{"identity.class"}) << run.output;
    const std::string told =
        "the class could not be created (0x80004005, the component says: simulated reader: " + file + mistake.Told() +
        ")";
    EXPECT_NE(run.MessageOf("identity.class").find(told), std::string::npos) << told << "\n" << run.output;
    EXPECT_EQ(run.journal, (std::vector<std::string>{mistake.JournalLine(), "ScenarioRefused"}));
}

INSTANTIATE_TEST_SUITE_P(Mistakes, QuorlcheckScenarioMistake, testing::ValuesIn(harness::ScenarioMistakes()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorlcheck_test

// A check of the simulated reader recorded through the recorder (standing in for a real
// reader's session), and the recording replayed by the simulated reader: it passes as the
// recorded check did, answered from the script.
#include "tests/quorlcheck/CheckRun.h"
#include "tests/recorder/RecordingSession.h"

#include <gtest/gtest.h>

namespace quorlcheck_test
{
namespace
{

using recorder_test::Record;
using recorder_test::RecordingFiles;
using recorder_test::Redaction;

TEST(QuorlcheckReplayTest, ARecordedCheckReplaysAndPasses)
{
    CheckRun recorded;
    const RecordingFiles files = Record(Redaction::Off, [&] { recorded = RunChecker(kCleanReader, L""); });
    EXPECT_TRUE(files.turnedOff);
    EXPECT_TRUE(files.registryAsBefore);
    EXPECT_EQ(recorded.With("FAIL"), std::set<std::string>{}) << recorded.output;
    ASSERT_NE(files.scenario.find("call StartGetTemplate"), std::string::npos) << files.scenario;
    ASSERT_NE(files.scenario.find("event OnTemplateReady"), std::string::npos) << files.scenario;

    const CheckRun replayed = RunChecker(files.scenario, L"");
    EXPECT_EQ(replayed.exitCode, 0u) << replayed.output;
    EXPECT_EQ(replayed.With("FAIL"), std::set<std::string>{}) << replayed.output;
    EXPECT_EQ(replayed.With("PASS"), recorded.With("PASS")) << replayed.output;
}

} // namespace
} // namespace quorlcheck_test

// Random sessions of both programs from a fixed table of seeds: each row one session, which
// passes only when every check after every action held. A failing row prints the seed, the
// check, the action and the command that replays it, and leaves the session's files.
#include "tests/sessions/FailureFolder.h"
#include "tests/sessions/SessionRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using sessions::Program;

struct Row
{
    Program program;
    std::uint64_t seed;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << sessions::ProgramName(row.program) << "_" << row.seed;
}

class SessionFuzz : public testing::TestWithParam<Row>
{
};

TEST_P(SessionFuzz, EveryCheckHoldsAfterEveryAction)
{
    const sessions::Plan plan = sessions::MakePlan(GetParam().program, GetParam().seed);
    const sessions::SessionOutcome outcome = sessions::RunSession(plan);
    if (!outcome.passed)
        FAIL() << sessions::Report(plan, outcome, sessions::WriteFailureFolder(SESSIONS_FAILURES, plan, outcome));
    RecordProperty("comparisons_checked", outcome.comparisonsChecked);
    RecordProperty("images_saved", static_cast<int>(outcome.imagesSaved));
}

// Seeds whose plans together reach what the generator makes, each session 10 to 40 s:
// sample 350: a swipe whose sizes need more pixels than its text holds, with the save box on
// (an image whose size is not checked before it is flipped and built crashes the program);
// sample 200: a hang of a call, well-formed images saved;
// sample 36: stray events (a recording's events alone) with the save box on;
// test 197026798: Finger Data dialogs edited and ended by Cancel, Escape and OK, then a
// comparison (a cancelled edit that is written back shows in the texts it sends);
// test 273: stray events (a recording's events alone: ready events before any start, while
// message boxes and Finger Data dialogs are up, swipes after the reader is closed);
// test 188: bursts of swipes without delay, one of them a huge image (32767 × 360), sizes of
// 0 and -1, null images and lengths that are not the text's.
const Row kRows[] = {
    {Program::Sample, 350},     {Program::Sample, 200}, {Program::Sample, 36},
    {Program::Test, 197026798}, {Program::Test, 273},   {Program::Test, 188},
};

INSTANTIATE_TEST_SUITE_P(Seeds, SessionFuzz, testing::ValuesIn(kRows), [](const auto& info) {
    return std::string(sessions::ProgramName(info.param.program)) + "_" + std::to_string(info.param.seed);
});

} // namespace

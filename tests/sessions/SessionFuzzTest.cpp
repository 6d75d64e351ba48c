// Random sessions of both programs from a fixed table of seeds: each row one session, which
// passes only when every check after every action held. A failing row prints the seed, the
// check, the action and the command that replays it, and leaves the session's files.
#include "tests/sessions/FailureFolder.h"
#include "tests/sessions/SessionRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

// Seeds whose plans together reach what the generator makes (see README.md, "Random
// sessions": which row covers what).
const Row kRows[] = {
    {Program::Sample, 1}, {Program::Sample, 2}, {Program::Test, 1}, {Program::Test, 2},
};

INSTANTIATE_TEST_SUITE_P(Seeds, SessionFuzz, testing::ValuesIn(kRows), [](const auto& info) {
    return std::string(sessions::ProgramName(info.param.program)) + "_" + std::to_string(info.param.seed);
});

} // namespace

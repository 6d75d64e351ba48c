// The scenarios shipped with the programs (release/scenarios) and the examples of the format's
// description read without an error.
#include "quorlscript/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quorlscript;

namespace
{

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void ExpectReadsCleanly(const std::string& text)
{
    std::vector<ScenarioError> errors;
    ParseScenario(text, errors);
    for (const ScenarioError& e : errors)
        ADD_FAILURE() << "line " << e.line << ": " << e.message;
}

TEST(ShippedScenarios, ReadWithoutAnError)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUORL_SOURCE_DIR "/release/scenarios"))
    {
        if (entry.path().extension() != ".scenario")
            continue;
        SCOPED_TRACE(entry.path().string());
        ExpectReadsCleanly(ReadFile(entry.path()));
        ++files;
    }
    EXPECT_GT(files, 0u);
}

// The description's examples: its fenced blocks that follow "Example:" or show a recording.
TEST(ShippedScenarios, TheDescriptionsExamplesReadWithoutAnError)
{
    const std::string readme = ReadFile(QUORL_SOURCE_DIR "/simreader/README.md");
    size_t examples = 0;
    for (size_t at = readme.find("\n```\n"); at != std::string::npos; at = readme.find("\n```\n", at))
    {
        const size_t begin = at + 5;
        const size_t end = readme.find("\n```", begin);
        ASSERT_NE(end, std::string::npos);
        const std::string block = readme.substr(begin, end - begin + 1);
        at = end + 4;
        if (block.rfind("#", 0) != 0)
            continue; // not a scenario: every example starts with a comment
        SCOPED_TRACE(block);
        ExpectReadsCleanly(block);
        ++examples;
    }
    EXPECT_GE(examples, 2u);
}

} // namespace

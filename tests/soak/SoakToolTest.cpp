// The soak tool's own parts that decide its figures and verdicts: the journal read as it
// grows (a line cut in two by the reader's write must count once, when whole) and the
// command line (a soak that ran on a value it misread would report the wrong run).
#include "tests/soak/JournalCounter.h"
#include "tests/soak/SoakOptions.h"

#include "tests/harness/Files.h"
#include "tests/harness/TempFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using soak::JournalCounter;
using soak::JournalLine;

namespace
{

struct CountedLine
{
    const char* line;
    JournalLine counted;
};
constexpr CountedLine kCountedLines[] = {
    {"Fire OnSwipeImage 3 -1", JournalLine::Swipe},
    {"Fire OnTemplateReady", JournalLine::TemplateReady},
    {"Fire OnFeatureReady", JournalLine::FeatureReady},
    {"MatchTemplate \"t\" \"f\"", JournalLine::Match},
    {"GetDeviceCode", JournalLine::DeviceCode},
    {"Exception OnSwipeImage: bad_alloc", JournalLine::Exception},
    {"ScenarioError 4 unknown directive", JournalLine::ScenarioError},
};
static_assert(std::size(kCountedLines) == static_cast<std::size_t>(JournalLine::Count));

// Each watched line raises its own count and no other; calls and events that are not
// watched raise none. (One case for the table: each case is a start of Wine.)
TEST(JournalCounter, CountsEachLineInItsOwnCountOnly)
{
    for (const CountedLine& row : kCountedLines)
    {
        SCOPED_TRACE(row.line);
        const harness::TempFile journal(L"qjr");
        const std::string text = std::string("Advise\nGetPid\n") + row.line + "\nFire OnSwipe\n";
        journal.Write(text);
        JournalCounter counter(journal.Path());
        counter.Update();
        for (int line = 0; line < static_cast<int>(JournalLine::Count); ++line)
            EXPECT_EQ(counter.Count(static_cast<JournalLine>(line)), static_cast<JournalLine>(line) == row.counted)
                << "count " << line;
        EXPECT_EQ(counter.Bytes(), text.size());
    }
}

// The reader appends a line at a time; a look may fall inside one. Only what was appended
// since the last look is read, and a line counts once it is whole.
TEST(JournalCounter, CountsALineCutByALookOnceWhole)
{
    const harness::TempFile journal(L"qjr");
    journal.Write("Fire OnSwipeImage 1 0\nFire OnSwipeImage 2");
    JournalCounter counter(journal.Path());
    counter.Update();
    EXPECT_EQ(counter.Count(JournalLine::Swipe), 1);

    journal.Write("Fire OnSwipeImage 1 0\nFire OnSwipeImage 2 0\nMatchTemplate \"a\" \"b\"\n"); // the same start
    counter.Update();
    EXPECT_EQ(counter.Count(JournalLine::Swipe), 2);
    EXPECT_EQ(counter.Count(JournalLine::Match), 1);
    counter.Update(); // nothing new: nothing counted twice
    EXPECT_EQ(counter.Count(JournalLine::Swipe), 2);
}

// Before the program has created its reader there is no journal yet.
TEST(JournalCounter, CountsNothingWithoutAFile)
{
    JournalCounter counter(L"C:\\no such folder\\journal.txt");
    counter.Update();
    EXPECT_EQ(counter.Count(JournalLine::Swipe), 0);
    EXPECT_EQ(counter.Bytes(), 0u);
}

std::optional<soak::SoakOptions> Parse(std::vector<std::string> words, std::string& error)
{
    words.insert(words.begin(), "soak");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    return soak::ParseSoakOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(SoakOptions, TakesEveryOption)
{
    std::string error;
    const auto options = Parse({"--program", "test", "--minutes", "2.5", "--csv", "/tmp/t.csv", "--every", "7",
                                "--empty-log-every", "100", "--capture-swipes", "4", "--image", "128x180"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->program->name, "TestVemraQuorl");
    EXPECT_DOUBLE_EQ(options->minutes, 2.5);
    EXPECT_EQ(options->csvPath, "/tmp/t.csv");
    EXPECT_EQ(options->everySeconds, 7);
    EXPECT_EQ(options->emptyLogEvery, 100);
    EXPECT_EQ(options->captureSwipes, 4);
    EXPECT_EQ(options->imageWidth, 128);
    EXPECT_EQ(options->imageHeight, 180);
}

// Command lines that name no whole soak, or a value out of range.
const std::vector<std::vector<std::string>> kRefused = {
    {"--program", "sample", "--minutes", "1"},
    {"--program", "sample", "--csv", "c.csv"},
    {"--minutes", "1", "--csv", "c.csv"},
    {"--program", "other", "--minutes", "1", "--csv", "c.csv"},
    {"--program", "sample", "--minutes", "0", "--csv", "c.csv"},
    {"--program", "sample", "--minutes", "-1", "--csv", "c.csv"},
    {"--program", "sample", "--minutes", "1m", "--csv", "c.csv"},
    {"--program", "sample", "--minutes", "1", "--csv", "c.csv", "--every", "0"},
    {"--program", "sample", "--minutes", "1", "--csv", "c.csv", "--capture-swipes", "0"},
    {"--program", "sample", "--minutes", "1", "--csv", "c.csv", "--hours", "1"},
    {"--program", "sample", "--minutes", "1", "--csv"},
    {"--program", "sample", "--minutes", "1", "--csv", "c.csv", "--image", "128"},
    {"--program", "sample", "--minutes", "1", "--csv", "c.csv", "--image", "0x180"},
    {"--program", "sample", "--minutes", "1", "--csv", "c.csv", "--image", "128x5000"},
};

TEST(SoakOptions, RefusesWhatNamesNoWholeSoak)
{
    for (const std::vector<std::string>& words : kRefused)
    {
        std::string error, line;
        for (const std::string& word : words)
            line += word + " ";
        SCOPED_TRACE(line);
        EXPECT_FALSE(Parse(words, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

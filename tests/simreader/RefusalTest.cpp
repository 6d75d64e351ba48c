// A scenario with a mistake is never played as if it were right: the class factory refuses
// to create the object, its COM error information names the file, the line and what is
// wrong, and the journal keeps every error. A file that says `lenient` is played without
// the lines it cannot apply.
#include "SimReaderFixture.h"
#include "classlib/ErrorInfo.h"

namespace
{

struct RefusalCase
{
    const char* name;
    std::string text;        // the scenario file; every case fails at line 2
    std::string errorLine;   // its journal line
    std::string description; // the error information, after the file's name
};
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

using Refusal = SimReaderTableTest<RefusalCase>;

} // namespace

TEST_P(Refusal, NamesTheFileTheLineAndTheMistake)
{
    const RefusalCase& c = GetParam();
    UseScenario(c.text);
    TakeComErrorDescription(); // nothing left from before
    EXPECT_EQ(Create(), E_FAIL);
    EXPECT_FALSE(ctrl);
    EXPECT_EQ(Narrow(TakeComErrorDescription()), "simulated reader: " + Narrow(ScenarioPath()) + c.description);
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{c.errorLine, "ScenarioRefused"}));
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, Refusal,
    ::testing::Values(RefusalCase{"UnknownDirective", "serial A\ndevcie 3 x\n",
                                  "ScenarioError 2 unknown directive devcie; did you mean device?",
                                  ": line 2: unknown directive devcie; did you mean device?"},
                      RefusalCase{
                          "BadNumber", "serial A\nscore eighty\n",
                          "ScenarioError 2 bad score eighty: a number is decimal or 0x hex, optionally negative",
                          ": line 2: bad score eighty: a number is decimal or 0x hex, optionally negative"},
                      RefusalCase{"UnknownMethod", "serial A\ncrash MatchTemplat\n",
                                  "ScenarioError 2 unknown method MatchTemplat; did you mean MatchTemplate?",
                                  ": line 2: unknown method MatchTemplat; did you mean MatchTemplate?"},
                      RefusalCase{"UnknownKey", "serial A\nswipe template widht=300\n",
                                  "ScenarioError 2 unknown swipe key widht; did you mean width?",
                                  ": line 2: unknown swipe key widht; did you mean width?"},
                      RefusalCase{"NewerVersion", "\nversion 2\n",
                                  "ScenarioError 2 version 2 is newer than this reader reads (1): the file is not used",
                                  ": line 2: version 2 is newer than this reader reads (1): the file is not used"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimReaderTest, AMissingScenarioFileIsRefused)
{
    const std::wstring missing = ScenarioPath() + L".missing";
    ::SetEnvironmentVariableW(L"QUORL_SIM_SCENARIO", missing.c_str());
    EXPECT_EQ(Create(), E_FAIL);
    EXPECT_EQ(Narrow(TakeComErrorDescription()), "simulated reader: " + Narrow(missing) + ": cannot read the file");
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"ScenarioError 0 cannot read the file", "ScenarioRefused"}));
}

TEST_F(SimReaderTest, TheFirstErrorStandsForTheFileAndTheJournalKeepsThemAll)
{
    UseScenario("bogus\nserial A\npid x\nscore 1 2\n");
    EXPECT_EQ(Create(), E_FAIL);
    EXPECT_EQ(Narrow(TakeComErrorDescription()),
              "simulated reader: " + Narrow(ScenarioPath()) + ": line 1: unknown directive bogus (and 2 more)");
    const auto journal = JournalLines();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0].rfind("ScenarioError 1 ", 0), 0u) << journal[0];
    EXPECT_EQ(journal[1].rfind("ScenarioError 3 ", 0), 0u) << journal[1];
    EXPECT_EQ(journal[2].rfind("ScenarioError 4 ", 0), 0u) << journal[2];
    EXPECT_EQ(journal[3], "ScenarioRefused");
}

// The file, not the caller, decides: `lenient` anywhere in it.
TEST_F(SimReaderTest, ALenientFileIsPlayedWithoutTheLinesItCannotApply)
{
    UseScenario("serial A\ndevcie 3 x\nlenient\n");
    ASSERT_EQ(Create(), S_OK);
    EXPECT_EQ(JournalLines(),
              (std::vector<std::string>{"ScenarioError 2 unknown directive devcie; did you mean device?", "Created"}));
    CComBSTR serial;
    ASSERT_EQ(ctrl->GetSerialNumber(&serial), S_OK);
    EXPECT_EQ(serial.View(), L"A");
}

// quorlcheck against the simulated reader: a clean reader passes; each fault fails exactly
// the steps that check what it breaks, with a message that says what happened, and nothing
// else fails; the class of an unregistered DLL is checked the same way; a wrong command line
// is refused with its own exit code.
#include "tests/quorlcheck/CheckRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>

#include "classlib/String.h"
#include "tests/harness/Files.h"
#include "tests/harness/I386Route.h"
#include "tests/harness/TempFile.h"
#include "tests/harness/Text.h"

namespace quorlcheck_test
{
namespace
{

constexpr DWORD kExitFailed = 1;
constexpr DWORD kExitUsage = 2;
// Every wait of a run, and how long a call may take before it counts as hung: ample for a
// 32-bit DLL's first call on a busy machine (longer where 32-bit code is emulated). No row
// waits for it but the hang.
const int kTimeoutSeconds = static_cast<int>(harness::For32BitCode(3000) / 1000);
const std::wstring kTimeout = L"--timeout " + std::to_wstring(kTimeoutSeconds);

// The exception code of a write through a null pointer, as the checker writes it.
std::string NullWriteCodeText()
{
    CStringA text;
    text.Format("0x%08X", static_cast<unsigned>(harness::NullWriteCode32()));
    return text.GetString();
}

std::string Scenario(std::string_view lines)
{
    return std::string(kCleanReader) + std::string(lines);
}

std::string Listed(const std::set<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids)
        text += id + " ";
    return text;
}

TEST(QuorlcheckTest, CleanReaderPassesWithReportFilesAndImages)
{
    harness::TempFile junit(L"qcj");
    const std::wstring images = junit.Path() + L".images";
    const CheckRun run =
        RunChecker(kCleanReader, kTimeout + L" --junit \"" + junit.Path() + L"\" --images \"" + images + L"\"");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.verdicts.size(), 24u) << run.output;
    EXPECT_EQ(run.With("FAIL"), std::set<std::string>{}) << run.output;
    EXPECT_EQ(run.With("SKIPPED"), std::set<std::string>{}) << run.output;
    EXPECT_EQ(run.With("DEVIATION"), std::set<std::string>{}) << run.output;
    // The JUnit file: one test case a step (its own parsing is tested with its writer).
    const std::string xml = junit.Read();
    EXPECT_NE(xml.find("<testsuites"), std::string::npos);
    EXPECT_NE(xml.find("identity.class"), std::string::npos);
    // Each of the four swipes saved as the programs name them: <device code>-<n>.bmp, 256 x 360 gray.
    for (int n = 0; n < 4; ++n)
    {
        const std::wstring file = images + L"\\3-" + std::to_wstring(n) + L".bmp";
        const auto bytes = harness::ReadFileBytes(file);
        ASSERT_TRUE(bytes) << harness::WideToUtf8(file);
        EXPECT_EQ(bytes->size(), 1078u + 256u * 360u);
        EXPECT_EQ(bytes->substr(0, 2), "BM");
        ::DeleteFileW(file.c_str());
    }
    ::RemoveDirectoryW(images.c_str());
}

// One fault of a component, the steps it must fail and a word the first one's message holds.
struct Fault
{
    const char* name;
    const char* lines;
    std::set<std::string> failed;
    std::string message;
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

class QuorlcheckFaultTest : public testing::TestWithParam<Fault>
{
};

TEST_P(QuorlcheckFaultTest, FailsExactlyTheStepsThatCheckIt)
{
    const Fault& fault = GetParam();
    const CheckRun run = RunChecker(Scenario(fault.lines), kTimeout);
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    EXPECT_EQ(run.verdicts.size(), 24u) << run.output;
    EXPECT_EQ(run.With("FAIL"), fault.failed) << Listed(run.With("FAIL")) << "\n" << run.output;
    ASSERT_FALSE(fault.failed.empty());
    EXPECT_NE(run.MessageOf(*fault.failed.begin()).find(fault.message), std::string::npos) << run.output;
}

// A count above 256, a null name, a ready event before its swipes and an object that
// outlives its release are handled by both programs without harm: VerdictTest.cpp gives
// their deviations.
const Fault kFaults[] = {
    {"CreationFails", "create_fails\n", {"identity.class"}, "the class could not be created (0x80004005)"},
    {"AutoSelectFails",
     "result AutoSelectDevice -1\n",
     {"opening.automatic", "opening.test_program"},
     "AutoSelectDevice answered result -1"},
    {"OpenDeviceExFails",
     "result OpenDeviceEx 0x0001FFFB\n",
     {"opening.automatic", "opening.by_model"},
     "OpenDeviceEx(1) answered result -5"},
    {"InitDeviceFails",
     "result InitDevice -2\n",
     {"opening.by_model", "opening.test_program"},
     "InitDevice answered result -2"},
    {"OpenDeviceFails", "result OpenDevice -4\n", {"opening.test_program"}, "OpenDevice answered result -4"},
    {"EnrolmentRefused", "result StartGetTemplate -3\n", {"enrolment.template"}, "StartGetTemplate answered result -3"},
    {"CaptureRefused", "result StartGetFeature -6\n", {"capture.feature"}, "StartGetFeature answered result -6"},
    {"SameFingerScoresLow", "score 20\n", {"comparison.match"}, "scored 20"},
    {"MalformedImages",
     "swipe template length=1000 delay=10\nswipe template image=hex:0G0G width=2 height=1 delay=10\n",
     {"images.swipes"},
     "length 1000, but the image text holds 184320 characters"},
    {"NullTemplate", "template null\n", {"enrolment.template"}, "OnTemplateReady's text is null"},
    {"NoEventConnection", "no_events\n", {"identity.connection_point"}, "no connection point for _IQuorlCtrlEvents"},
    {"EventsOnAnotherThread",
     "event_thread other\n",
     {"threads.events"},
     "arrived on another thread than the one that connected"},
    {"HangInSensorCount",
     "hang GetSensorCount 600000\n",
     {"opening.by_model"},
     "no answer from GetSensorCount within " + std::to_string(kTimeoutSeconds) + " s"},
    // The exception's code as the system reports it for a write through a null pointer.
    {"CrashInSensorCount",
     "crash GetSensorCount\n",
     {"opening.by_model"},
     "the component crashed in GetSensorCount (exception " + NullWriteCodeText() + ")"},
};

INSTANTIATE_TEST_SUITE_P(Faults, QuorlcheckFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The class of an unregistered DLL, here one that scores any two texts as a match: legal,
// but the programs would then report a stranger's finger, or no text at all, as matching.
TEST(QuorlcheckTest, ChecksTheClassOfAnUnregisteredDll)
{
    const std::wstring dll = harness::WindowsPath(QUORL_SIMREADER_DLL);
    const CheckRun run = RunChecker(Scenario("score_unmatched 80\n"), kTimeout + L" --dll \"" + dll + L"\"");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.With("FAIL"), std::set<std::string>{}) << run.output;
    EXPECT_EQ(run.With("DEVIATION"), (std::set<std::string>{"wrong_order.empty_texts", "comparison.mismatch"}))
        << run.output;
    EXPECT_NE(run.output.find("component: " + harness::WideToUtf8(dll) + " (unregistered"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.journal.front(), "Created");
}

// For a real reader: each swipe asked for, and a different finger's feature compared with the
// template. The simulated reader scores every text its events sent as a match, so it cannot
// tell two fingers apart, and that is what fails.
TEST(QuorlcheckTest, InteractiveModeAsksForEachSwipeAndComparesADifferentFinger)
{
    const CheckRun run = RunChecker(Scenario("feature F1\nfeature F2\n"), L"--interactive " + kTimeout);
    for (const char* prompt : {"Swipe the same finger (step 1)", "Swipe the same finger (step 3)",
                               "Swipe the same finger again (step 1)", "Swipe a different finger"})
        EXPECT_NE(run.output.find(prompt), std::string::npos) << prompt << "\n" << run.output;
    EXPECT_EQ(run.exitCode, kExitFailed) << run.output;
    EXPECT_EQ(run.With("FAIL"), std::set<std::string>{"comparison.mismatch"}) << run.output;
    EXPECT_NE(run.MessageOf("comparison.mismatch").find("a different finger scored 80"), std::string::npos)
        << run.output;
}

TEST(QuorlcheckTest, RefusesAWrongCommandLine)
{
    const CheckRun run = RunChecker(kCleanReader, L"--timeout 0");
    EXPECT_EQ(run.exitCode, kExitUsage) << run.output;
    EXPECT_NE(run.output.find("--timeout needs whole seconds"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit codes"), std::string::npos) << run.output;
    EXPECT_EQ(run.journal, std::vector<std::string>{}) << "nothing was created";
}

// --steps: only the steps asked for are reported; a comparison's template and feature are
// brought by the enrolment and the capture, run first and left out of the report.
TEST(QuorlcheckTest, RunsOnlyTheStepsAskedFor)
{
    const CheckRun run = RunChecker(kCleanReader, kTimeout + L" --steps comparison.match,opening.*");
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.With("PASS"), (std::set<std::string>{"comparison.match", "opening.automatic", "opening.details",
                                                       "opening.by_model", "opening.test_program"}))
        << run.output;
    EXPECT_EQ(run.verdicts.size(), 5u) << run.output;
    const auto called = [&](std::string_view method) {
        return std::any_of(run.journal.begin(), run.journal.end(),
                           [&](const std::string& line) { return line.rfind(method, 0) == 0; });
    };
    EXPECT_TRUE(called("StartGetTemplate") && called("StartGetFeature") && called("MatchTemplate")) << run.output;
    EXPECT_FALSE(called("MatchTemplate \"\" \"\"")) << "wrong_order.empty_texts was not asked for";
    const CheckRun wrong = RunChecker(kCleanReader, L"--steps comparison.match,openin.*");
    EXPECT_EQ(wrong.exitCode, kExitUsage) << wrong.output;
    EXPECT_EQ(wrong.standardError.rfind("quorlcheck: --steps: no step matches \"openin.*\"\n", 0), 0u) << wrong.output;
    EXPECT_EQ(wrong.journal, std::vector<std::string>{}) << "nothing was created";
}

} // namespace
} // namespace quorlcheck_test

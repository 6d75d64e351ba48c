// quorlcheck's verdicts judged by what the two programs do with an answer, against the
// simulated reader: a legal answer the programs handle as usual passes, one they handle in
// a way of their own is a deviation that says how, and only what would make a program fail
// its user fails. Each row gives every step's verdict: the steps it names have that one,
// every other step passes.
#include "tests/quorlcheck/CheckRun.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "tests/harness/Files.h"
#include "tests/harness/I386Route.h"
#include "tests/harness/TempFile.h"
#include "tests/harness/Text.h"

namespace quorlcheck_test {
namespace {

// Every wait of a run: ample for a 32-bit DLL's first call on a busy machine.
const std::wstring kTimeout =
    L"--timeout " + std::to_wstring(static_cast<int>(harness::For32BitCode(3000) / 1000));

// A quick reader whose swipes are all `width` x `height`: three for the template, one for the feature.
std::string SwipesOf(int width, int height)
{
    const std::string swipe = " width=" + std::to_string(width) + " height=" + std::to_string(height) + " delay=10\n";
    return "ready_delay 10\nscore_unmatched -3\n" + ("swipe template" + swipe) + ("swipe template" + swipe)
           + ("swipe template" + swipe) + ("swipe feature" + swipe);
}

struct Row
{
    const char* name;
    std::string scenario;
    std::wstring arguments;                       // after --timeout
    std::map<std::string, std::string> notPassed; // step -> verdict
    std::vector<std::pair<std::string, std::string>> messages; // step, a text its message holds
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

std::wstring Dll(const char* path)
{
    return L" --dll \"" + harness::WindowsPath(path) + L"\"";
}

std::vector<Row> Rows()
{
    return {
        {"RealMethodsInNotCalledSlots", std::string(kCleanReader), Dll(QUORL_VENDORLIB_DLL), {}, {}},
        {"CalledSlotOfAnotherType", std::string(kCleanReader), Dll(QUORL_VENDORLIB_WIDE_DLL),
         {{"identity.typelib", "FAIL"}},
         {{"identity.typelib", "IQuorlCtrl differs from ours in 1 place(s): slot 15 (GetDeviceCode): "
                               "HRESULT GetDeviceCode(long*)"}}},
        {"ImageOnlyTheSampleShows", SwipesOf(640, 480), L"", {{"images.swipes", "DEVIATION"}},
         {{"images.swipes", "640 x 480 needs 307200 bytes of pixel area, more than TestVemraQuorl's image buffer "
                            "(300000): TestVemraQuorl neither shows nor saves it and logs the swipe; the sample "
                            "shows and saves it"}}},
        {"ImageNeitherShows", SwipesOf(1001, 1000), L"", {{"images.swipes", "DEVIATION"}},
         {{"images.swipes", "1001 x 1000 needs 1004000 bytes of pixel area, more than the sample's image buffer "
                            "(1000000) and TestVemraQuorl's (300000): neither program shows or saves it"}}},
    };
}

class QuorlcheckVerdictTest : public testing::TestWithParam<Row>
{
};

TEST_P(QuorlcheckVerdictTest, GivesEachStepTheVerdictOfWhatTheProgramsDo)
{
    const Row& row = GetParam();
    const CheckRun run = RunChecker(row.scenario, kTimeout + row.arguments);
    ASSERT_EQ(run.verdicts.size(), 24u) << run.output;
    std::map<std::string, std::string> expected;
    for (const auto& [id, verdict] : run.verdicts)
        expected[id] = row.notPassed.count(id) ? row.notPassed.at(id) : "PASS";
    for (const auto& [id, verdict] : row.notPassed)
        EXPECT_EQ(run.verdicts.count(id), 1u) << "no step " << id;
    EXPECT_EQ(run.verdicts, expected) << run.output;
    for (const auto& [id, text] : row.messages)
        EXPECT_NE(run.MessageOf(id).find(text), std::string::npos) << id << ": " << text << "\n" << run.output;
    // A run with skipped steps ends with the code of an incomplete check, which is the front's to say.
    if (!run.With("FAIL").empty()) {
        EXPECT_EQ(run.exitCode, 1u) << run.output;
    } else if (run.With("SKIPPED").empty()) {
        EXPECT_EQ(run.exitCode, 0u) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Verdicts, QuorlcheckVerdictTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// An image only the sample can show is saved as the sample saves it.
TEST(QuorlcheckVerdictTest, SavesAnImageTheSampleShowsThoughTestVemraQuorlCannot)
{
    harness::TempFile marker(L"qcv");
    const std::wstring images = marker.Path() + L".images";
    const CheckRun run = RunChecker(SwipesOf(640, 480), kTimeout + L" --images \"" + images + L"\"");
    EXPECT_EQ(run.verdicts.at("images.swipes"), "DEVIATION") << run.output;
    for (int n = 0; n < 4; ++n) {
        const std::wstring file = images + L"\\3-" + std::to_wstring(n) + L".bmp";
        const auto bytes = harness::ReadFileBytes(file);
        ASSERT_TRUE(bytes) << harness::WideToUtf8(file) << "\n" << run.output;
        EXPECT_EQ(bytes->size(), 1078u + 640u * 480u);
        ::DeleteFileW(file.c_str());
    }
    ::RemoveDirectoryW(images.c_str());
}

} // namespace
} // namespace quorlcheck_test

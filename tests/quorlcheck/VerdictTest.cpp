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

namespace quorlcheck_test
{
namespace
{

// Every wait of a run: ample for a 32-bit DLL's first call on a busy machine.
const std::wstring kTimeout = L"--timeout " + std::to_wstring(static_cast<int>(harness::For32BitCode(3000) / 1000));

std::string Clean(std::string_view lines)
{
    return std::string(kCleanReader) + std::string(lines);
}

// A quick reader whose swipes are all `width` x `height`: three for the template, one for the feature.
std::string SwipesOf(int width, int height)
{
    const std::string swipe = " width=" + std::to_string(width) + " height=" + std::to_string(height) + " delay=10\n";
    return "ready_delay 10\nscore_unmatched -3\n" + ("swipe template" + swipe) + ("swipe template" + swipe) +
           ("swipe template" + swipe) + ("swipe feature" + swipe);
}

// The steps that need a reader the sample opened, and what needs their events or texts.
const std::map<std::string, std::string> kNoReaderListed = {
    {"enumeration.count", "DEVIATION"}, {"enumeration.names", "SKIPPED"},  {"opening.automatic", "SKIPPED"},
    {"opening.details", "SKIPPED"},     {"enrolment.template", "SKIPPED"}, {"capture.feature", "SKIPPED"},
    {"images.swipes", "SKIPPED"},       {"threads.events", "SKIPPED"},     {"comparison.match", "SKIPPED"},
    {"comparison.mismatch", "SKIPPED"}, {"closing.sample", "SKIPPED"},     {"opening.by_model", "SKIPPED"},
};

struct Row
{
    const char* name;
    std::string scenario;
    std::wstring arguments;                                    // after --timeout
    std::map<std::string, std::string> notPassed;              // step -> verdict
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
        {"CalledSlotOfAnotherType",
         std::string(kCleanReader),
         Dll(QUORL_VENDORLIB_WIDE_DLL),
         {{"identity.typelib", "FAIL"}},
         {{"identity.typelib", "IQuorlCtrl differs from ours in 1 place(s): slot 15 (GetDeviceCode): "
                               "HRESULT GetDeviceCode(long*)"}}},
        {"EmptyName", Clean("device 7 \"\"\n"), L"", {}, {}},
        {"NullName",
         Clean("device 7 \"Model A\"\ndevice 9 null\n"),
         L"",
         {{"enumeration.names", "DEVIATION"}},
         {{"enumeration.names", "device 9's name null: the programs show an empty text in the list and the log"}}},
        {"LongTexts",
         Clean("device 7 " + std::string(300, 'N') + "\nserial " + std::string(1000, 'S') + "\ndevice_id " +
               std::string(5000, 'I') + "\n"),
         L"",
         {},
         {}},
        {"LineBreakInSerial",
         Clean("serial \"QS\\r\\n17\"\n"),
         L"",
         {{"opening.details", "DEVIATION"}, {"opening.by_model", "DEVIATION"}, {"opening.test_program", "DEVIATION"}},
         {{"opening.details", "the serial number holds the control character 0x0D: the programs log it as it is"}}},
        {"NameOutsideTheCodePage",
         Clean("device 7 \"Reader \\u{1F600}\"\n"),
         L"",
         {{"enumeration.names", "DEVIATION"}},
         {{"enumeration.names", "device 7's name holds characters that code page 936 lacks: TestVemraQuorl, an "
                                "ANSI program, shows them as ?"}}},
        {"NegativeCount",
         Clean("device_count -2\n"),
         L"",
         {{"enumeration.count", "DEVIATION"}, {"enumeration.names", "SKIPPED"}, {"opening.by_model", "SKIPPED"}},
         {{"enumeration.count", "EnumDevices answered count -2: both programs log 0 readers and list none; the "
                                "sample's select-model button refuses, its automatic open and open-by-index still "
                                "call the component, and TestVemraQuorl opens automatically all the same"},
          {"opening.by_model", "EnumDevices counted -2: the sample's select-model button refuses"}}},
        // A negative count and no reader: the sample's automatic open asks, and is told there is none.
        {"NegativeCountAndNoReader",
         Clean("device_count -2\nresult AutoSelectDevice -1\n"),
         L"",
         {{"enumeration.count", "DEVIATION"},
          {"enumeration.names", "SKIPPED"},
          {"opening.details", "SKIPPED"},
          {"enrolment.template", "SKIPPED"},
          {"capture.feature", "SKIPPED"},
          {"images.swipes", "SKIPPED"},
          {"threads.events", "SKIPPED"},
          {"comparison.match", "SKIPPED"},
          {"comparison.mismatch", "SKIPPED"},
          {"closing.sample", "SKIPPED"},
          {"opening.by_model", "SKIPPED"}},
         {{"opening.details", "AutoSelectDevice answered result -1 with no reader listed: the sample opens none"}}},
        {"CountAbove256",
         Clean("device_count 300\n"),
         L"",
         {{"enumeration.count", "DEVIATION"}, {"enumeration.names", "DEVIATION"}},
         {{"enumeration.count", "EnumDevices counted 300 codes but left 254 of them unwritten: the programs take "
                                "each as code 0"},
          {"enumeration.count", "count 300, more than the caller's 256 codes: both programs log 300 readers and "
                                "list the names of the first 256 codes only"},
          {"enumeration.names", "device 0's name null"}}},
        {"NoReaderListed",
         Clean("device_count 0\n"),
         L"",
         kNoReaderListed,
         {{"enumeration.count", "no reader listed: both programs log 0 readers; the sample refuses to open one"},
          {"opening.automatic", "no reader listed (EnumDevices counted 0): the sample refuses to open one "
                                "automatically; TestVemraQuorl's automatic open is opening.test_program"},
          {"enrolment.template", "no reader listed (EnumDevices counted 0)"},
          {"comparison.match", "no template: no reader was opened (no reader listed"}}},
        // No reader at all: TestVemraQuorl's automatic open finds none, as it should.
        {"NoReaderAtAll", Clean("device_count 0\nresult AutoSelectDevice -1\n"), L"", kNoReaderListed, {}},
        {"ImageOnlyTheSampleShows",
         SwipesOf(640, 480),
         L"",
         {{"images.swipes", "DEVIATION"}},
         {{"images.swipes", "640 x 480 needs 307200 bytes of pixel area, more than TestVemraQuorl's image buffer "
                            "(300000): TestVemraQuorl neither shows nor saves it and logs the swipe; the sample "
                            "shows and saves it"}}},
        {"ImageNeitherShows",
         SwipesOf(1001, 1000),
         L"",
         {{"images.swipes", "DEVIATION"}},
         {{"images.swipes", "1001 x 1000 needs 1004000 bytes of pixel area, more than the sample's image buffer "
                            "(1000000) and TestVemraQuorl's (300000): neither program shows or saves it"}}},
        // Images that break the contract: what the programs show of them, decoding as far as the text goes.
        {"LengthShortOfItsText",
         Clean("swipe template length=1000 delay=10\n"),
         L"",
         {{"images.swipes", "FAIL"}},
         {{"images.swipes", "length 1000, but the image text holds 184320 characters: neither program shows or "
                            "saves it, both log the swipe"}}},
        {"LowerCaseHex",
         Clean("swipe template image=hex:0a0b width=2 height=1 delay=10\n"),
         L"",
         {{"images.swipes", "FAIL"}},
         {{"images.swipes", "a character that is no hex digit 0-9 or A-F (U+0061 at 1), which ends its pair: both "
                            "programs show and save what they decode of it"}}},
        // One step that finds a failure and then a deviation (an image only the sample
        // shows) fails with the failure's reason: what breaks a program outweighs the rest.
        {"FailureThenDeviationInOneStep",
         Clean(
             "swipe template image=hex:0a0b width=2 height=1 delay=10\nswipe template width=640 height=480 delay=10\n"),
         L"",
         {{"images.swipes", "FAIL"}},
         {{"images.swipes", "a character that is no hex digit 0-9 or A-F (U+0061 at 1)"}}},
        // The programs call IQuorlCtrl through its vtable and never ask for IDispatch.
        {"NoDispatch",
         Clean("no_dispatch\n"),
         L"",
         {{"identity.interfaces", "DEVIATION"}},
         {{"identity.interfaces", "the object does not answer IDispatch, though IQuorlCtrl is a dual interface: the "
                                  "programs call it through its vtable and never ask for IDispatch"}}},
        {"NegativeLength",
         Clean("swipe template length=-4 delay=10\n"),
         L"",
         {{"images.swipes", "DEVIATION"}},
         {{"images.swipes", "image length -4 (not positive and even): the programs log the swipe without a preview"}}},
        // The programs keep a ready event's text whenever it comes, and log each swipe as it comes.
        {"ReadyBeforeItsSwipes",
         Clean("ready_first\n"),
         L"",
         {{"enrolment.template", "DEVIATION"}, {"capture.feature", "DEVIATION"}},
         {{"enrolment.template", "OnTemplateReady arrived before any OnSwipeImage: the programs log its text as ready "
                                 "before the swipes, and keep it"},
          {"enrolment.template", "OnSwipeImage arrived after OnTemplateReady: the programs log and show the swipe "
                                 "after the text they kept"},
          {"capture.feature", "OnFeatureReady arrived before any OnSwipeImage"}}},
        // The programs release the component only as their window closes, just before they end.
        {"ObjectLivesOnAfterItsLastRelease",
         Clean("leak_object\n"),
         L"",
         {{"closing.release", "DEVIATION"}},
         {{"closing.release", "the object lives on after its last release"}}},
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
    if (!run.With("FAIL").empty())
    {
        EXPECT_EQ(run.exitCode, 1u) << run.output;
    }
    else if (run.With("SKIPPED").empty())
    {
        EXPECT_EQ(run.exitCode, 0u) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Verdicts, QuorlcheckVerdictTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// With no reader listed nothing opens a reader but TestVemraQuorl's own open, whatever the
// list says: no step runs on a reader the sample never opened.
TEST(QuorlcheckVerdictTest, OpensNoReaderTheSampleRefusesToOpen)
{
    const CheckRun run = RunChecker(Clean("device_count 0\n"), kTimeout);
    std::vector<std::string> opens;
    for (const std::string& line : run.journal)
        if (line.rfind("OpenDevice", 0) == 0 || line.rfind("StartGet", 0) == 0)
            opens.push_back(line);
    EXPECT_EQ(opens, std::vector<std::string>{"OpenDevice"}) << run.output;
}

// Opening by model takes the model the sample selects: the first line of its sorted list,
// here the second code listed ("Alpha Swipe Sensor" before "Quillmere Optical").
TEST(QuorlcheckVerdictTest, OpensByModelTheModelTheSampleSelects)
{
    const CheckRun run = RunChecker(Clean("device 3 \"Quillmere Optical\"\ndevice 5 \"alpha swipe\"\n"), kTimeout);
    std::vector<std::string> selected;
    for (const std::string& line : run.journal)
        if (line.rfind("SelectDevice", 0) == 0)
            selected.push_back(line);
    EXPECT_EQ(selected, std::vector<std::string>{"SelectDevice 5"}) << run.output;
}

// An image only the sample can show is saved as the sample saves it.
TEST(QuorlcheckVerdictTest, SavesAnImageTheSampleShowsThoughTestVemraQuorlCannot)
{
    harness::TempFile marker(L"qcv");
    const std::wstring images = marker.Path() + L".images";
    const CheckRun run = RunChecker(SwipesOf(640, 480), kTimeout + L" --images \"" + images + L"\"");
    EXPECT_EQ(run.verdicts.at("images.swipes"), "DEVIATION") << run.output;
    for (int n = 0; n < 4; ++n)
    {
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

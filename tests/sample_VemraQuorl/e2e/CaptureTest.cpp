// Enrolment, capture and comparison: log texts, the texts handed back to the reader,
// quality words and the comparison boxes.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/Poll.h"
#include "tests/harness/Text.h"
#include "tests/harness/Verdict.h"

#include <gtest/gtest.h>

using namespace sample_e2e;

namespace
{

// Expected log texts are compared whole, so a changed line break or punctuation mark in the
// program fails the tests below.
const std::wstring kTemplateStart = kSeparator + L"请刷取指纹...\r\n注意：一个手指最少按三次以上才可以合成模板。\r\n";
const std::wstring kFeatureStart = kSeparator + L"请刷取指纹...\r\n";

std::wstring SwipeLine(int step, const std::wstring& quality)
{
    return L"指纹刷取状态,步骤;" + std::to_wstring(step) + L",图像质量:" + quality + L"\r\n";
}

// Starts an enrolment or capture and returns what the log gained until its ready line
// (an earlier run's ready line does not count).
std::wstring Collect(SampleRun& run, int button, const std::wstring& readyLine)
{
    // Taken before the click, so that lines logged right after it still count as new.
    const std::wstring mark = run.Log();
    run.Program().Click(button);
    std::wstring added;
    // Waiting for the separator after the ready line makes sure the whole block has arrived. The
    // text returned is the very one that met the condition, not a later read of the log.
    harness::WaitUntil([&] { return (added = run.LogSince(mark)).find(readyLine + kSeparator) != std::wstring::npos; },
                       harness::WideToUtf8(readyLine));
    return added;
}

std::wstring Enrol(SampleRun& run)
{
    return Collect(run, id::StartTemplate, L"模板合成成功\r\n");
}
std::wstring Capture(SampleRun& run)
{
    return Collect(run, id::StartFeature, L"特征获取成功\r\n");
}

void ExpectVerdict(const SampleRun& run, const std::wstring& added, int score)
{
    harness::ExpectVerdict(run, harness::WideToUtf8(added), score);
}

// Three template swipes with different qualities and one feature swipe: an enrolment logs steps 1
// to 3 and a capture logs step 1. The score line is added by the test that needs it.
const std::string kSession = std::string(kBaseScenario) +
                             "template \"TPL-1\"\nfeature \"FEA-1\"\n"
                             "swipe template quality=0 delay=20\nswipe template quality=3 delay=20\n"
                             "swipe template quality=4 delay=20\nswipe feature quality=15 delay=20\n";

class SampleSession : public testing::TestWithParam<int>
{
};

// The order matters: both texts must have arrived before the comparison, or the program shows a
// refusal box instead of a verdict (see SampleCompareRefusal).
TEST_P(SampleSession, EnrolsCapturesAndComparesByScore)
{
    const int score = GetParam();
    SampleRun run(kSession + "score " + std::to_string(score) + "\n");
    auto& program = run.Program();
    run.AutoOpen();

    EXPECT_EQ(Enrol(run), kTemplateStart + SwipeLine(1, L"刷的不错") + SwipeLine(2, L"太快") + SwipeLine(3, L"太慢") +
                              L"模板合成成功\r\n" + kSeparator);
    EXPECT_NE(program.ImageHandle(id::Preview), 0u);
    EXPECT_EQ(Capture(run), kFeatureStart + SwipeLine(1, L"图像质量太差") + L"特征获取成功\r\n" + kSeparator);

    // The journal mark comes after the enrolment and the capture, so the list below holds just the
    // calls of this comparison: a single one, with the template before the feature.
    const size_t mark = run.JournalMark();
    ExpectVerdict(run, run.ClickAndLog(id::Compare), score);
    EXPECT_EQ(run.CallsSince(mark), (std::vector<std::string>{"MatchTemplate \"TPL-1\" \"FEA-1\""}));

    // The kept texts survive closing and reopening the reader.
    program.Click(id::CloseDevice);
    run.AutoOpen();
    // No swipe happens between the reopening and this comparison, so the texts can only be those
    // kept from before.
    const size_t again = run.JournalMark();
    ExpectVerdict(run, run.ClickAndLog(id::Compare), score);
    EXPECT_EQ(run.CallsSince(again), (std::vector<std::string>{"MatchTemplate \"TPL-1\" \"FEA-1\""}));
}

INSTANTIATE_TEST_SUITE_P(Scores, SampleSession, testing::Values(50, 51, -7));

TEST(SampleCapture, QualityCodesGiveTheirWords)
{
    const std::pair<int, std::wstring> words[] = {{0, L"刷的不错"},      {1, L"其它质量问题"},  {2, L"图像点数太少"},
                                                  {3, L"太快"},          {4, L"太慢"},          {5, L"其它质量问题"},
                                                  {14, L"其它质量问题"}, {15, L"图像质量太差"}, {16, L"其它质量问题"},
                                                  {-1, L"其它质量问题"}};
    std::string scenario(kBaseScenario);
    std::wstring lines;
    int step = 0;
    for (const auto& [quality, word] : words)
    {
        scenario += "swipe template step=" + std::to_string(++step) + " quality=" + std::to_string(quality) +
                    " width=8 height=8 image=fill:40 delay=10\n";
        lines += SwipeLine(step, word);
    }
    SampleRun run(scenario);
    run.AutoOpen();
    EXPECT_EQ(Enrol(run), kTemplateStart + lines + L"模板合成成功\r\n" + kSeparator);
}

TEST(SampleCapture, EventsArriveWhileAMessageBoxIsOpen)
{
    SampleRun run(std::string(kBaseScenario) +
                  "swipe template delay=1000\nswipe template delay=20\nswipe template delay=20\n");
    auto& program = run.Program();
    run.AutoOpen();
    program.Click(id::StartTemplate);
    program.Click(id::AutoOpen); // refused: a reader is open
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    ASSERT_EQ(run.Log().find(L"步骤;1,"), std::wstring::npos); // the box came first
    const std::wstring log = run.WaitForLog(L"模板合成成功\r\n");
    EXPECT_NE(log.find(SwipeLine(3, L"刷的不错")), std::wstring::npos);
    EXPECT_TRUE(::IsWindow(box.hwnd));
    program.Dismiss(box);
}

TEST(SampleCapture, StartFailuresAndStopsLogTheirLines)
{
    // Two different codes, so that each log line is seen to carry the result of its own call.
    SampleRun run(std::string(kBaseScenario) + "result StartGetTemplate -5\nresult StartGetFeature -7\n");
    EXPECT_EQ(run.ClickAndLog(id::StartTemplate), kSeparator + L"开始采集出错.错误码是: -5\r\n");
    EXPECT_EQ(run.ClickAndLog(id::StartFeature), kSeparator + L"设备启动失败~~~~...: -7\r\n");
    // Marked after the two failed starts, so their calls stay out of the list. The stop buttons
    // reach the reader even though neither start succeeded.
    const size_t mark = run.JournalMark();
    EXPECT_EQ(run.ClickAndLog(id::StopFeature), L"停止采集特征。\r\n");
    EXPECT_EQ(run.ClickAndLog(id::StopTemplate), L"停止采集模板。\r\n");
    EXPECT_EQ(run.CallsSince(mark), (std::vector<std::string>{"StopGetFeature", "StopGetTemplate"}));
}

// Which texts have arrived before the compare button, and the box it then shows.
struct MissingText
{
    const char* name;
    // The buttons to run to their ready lines, in this order; an empty list means that no text has
    // arrived.
    std::vector<int> starts;
    std::wstring box;
};

void PrintTo(const MissingText& row, std::ostream* out)
{
    *out << row.name;
}

class SampleCompareRefusal : public testing::TestWithParam<MissingText>
{
};

// With both texts missing, the box asks for the feature, so the feature is checked first; the
// template is asked for only once a feature is there.
TEST_P(SampleCompareRefusal, AsksForTheMissingTextFirstFeatureThenTemplate)
{
    const MissingText& missing = GetParam();
    SampleRun run(kSession);
    auto& program = run.Program();
    // The casts to void give both branches one type and drop the returned log text.
    for (int button : missing.starts)
        button == id::StartTemplate ? (void)Enrol(run) : (void)Capture(run);
    const std::wstring log = run.Log();
    const size_t mark = run.JournalMark();
    program.Click(id::Compare);
    const harness::MessageBoxWindow box = program.WaitForMessageBox();
    EXPECT_EQ(box.text, missing.box);
    EXPECT_EQ(box.caption, kProgramName);
    EXPECT_TRUE(box.hasIcon); // the application message box
    program.Dismiss(box);
    // A refused comparison leaves no trace: the log is as it was before the click, and the reader
    // gets no call.
    EXPECT_EQ(run.Log(), log);
    EXPECT_TRUE(run.CallsSince(mark).empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, SampleCompareRefusal,
                         testing::Values(MissingText{"Neither", {}, L"No feature,please get a feature！"},
                                         MissingText{
                                             "OnlyTemplate", {id::StartTemplate}, L"No feature,please get a feature！"},
                                         MissingText{"OnlyFeature", {id::StartFeature}, L"No template,please reg."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleCompare, HandsNonAsciiTextsBackUnchanged)
{
    SampleRun run(std::string(kBaseScenario) + "template \"模板Ω\\u{1F600}\"\nfeature \"特征 \\\"q\\\" \\\\ é\"\n"
                                               "swipe template delay=10\nswipe feature delay=10\n");
    Enrol(run);
    Capture(run);
    EXPECT_EQ(run.ClickAndCalls(id::Compare),
              (std::vector<std::string>{"MatchTemplate \"模板Ω😀\" \"特征 \\\"q\\\" \\\\ é\""}));
}

// Ready events in a row, each followed by a comparison: a null text keeps the text before
// it (still marking the text as there), an empty one replaces it.
struct KeptText
{
    const char* name;
    bool feature;                      // captures in a row after one enrolment, else the other way round
    std::string texts;                 // the scenario's lines for the repeated event, one per event
    std::vector<std::string> compares; // what each comparison hands the reader
};

void PrintTo(const KeptText& row, std::ostream* out)
{
    *out << row.name;
}

class SampleKeptText : public testing::TestWithParam<KeptText>
{
};

// The fixed text of the other kind is fetched once, before the loop. Each round then brings the
// next line of the row's texts and compares at once, so the texts and the expected calls must
// match one to one and in order.
TEST_P(SampleKeptText, NullKeepsThePreviousTextAndEmptyReplacesIt)
{
    const KeptText& row = GetParam();
    SampleRun run(std::string(kBaseScenario) + (row.feature ? "template \"T\"\n" : "feature \"F\"\n") + row.texts +
                  "swipe template delay=10\nswipe feature delay=10\n");
    run.AutoOpen();
    row.feature ? (void)Enrol(run) : (void)Capture(run);
    // The same for each round, whatever text arrives: a null or empty text does not change the
    // log, and the step starts again at 1.
    const std::wstring logged = (row.feature ? kFeatureStart : kTemplateStart) + SwipeLine(1, L"刷的不错") +
                                (row.feature ? L"特征获取成功\r\n" : L"模板合成成功\r\n") + kSeparator;
    for (const std::string& compare : row.compares)
    {
        EXPECT_EQ(row.feature ? Capture(run) : Enrol(run), logged);
        EXPECT_EQ(run.ClickAndCalls(id::Compare), std::vector<std::string>{compare});
        // A refusal box here would mean that a null or empty text was taken as missing.
        EXPECT_FALSE(run.Program().FindMessageBox().has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SampleKeptText,
    testing::Values(KeptText{"Feature",
                             true,
                             "feature F1\nfeature null\nfeature \"\"\n",
                             {"MatchTemplate \"T\" \"F1\"", "MatchTemplate \"T\" \"F1\"", "MatchTemplate \"T\" \"\""}},
                    KeptText{"FirstFeatureNull", true, "feature null\n", {"MatchTemplate \"T\" \"\""}},
                    KeptText{"Template",
                             false,
                             "template T1\ntemplate null\ntemplate \"\"\n",
                             {"MatchTemplate \"T1\" \"F\"", "MatchTemplate \"T1\" \"F\"", "MatchTemplate \"\" \"F\""}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

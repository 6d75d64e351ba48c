// The worker's lines: fields survive escaping whatever they hold, malformed lines are
// refused, and the front rebuilds each step (or the one a crash cut short) from them.
#include "quorlcheck/Wire.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorlcheck::wire
{
namespace
{

// Puts messages through Encode and Decode, then through a StepAssembler that turns them back into
// step results. Feed joins the two halves: it encodes each message, strips the line end here,
// decodes the line and hands it to Take, so the assembler tests also cover the text form. The
// assembler keeps state between messages (the open step, the pending call, the finished steps), so
// the order of messages matters and each test starts with a new one.
std::string WithoutLineEnd(std::string line)
{
    EXPECT_EQ(line.back(), '\n');
    line.pop_back();
    return line;
}

TEST(QuorlcheckWireTest, FieldsComeBackAsTheyWere)
{
    const std::string texts[] = {
        "",
        "plain",
        "tab\there",
        "lines\r\nand \\ backslashes \\n",
        std::string("nul\0byte", 8),
        "\x01\x1F\x7F control",
        "中文 UTF-8 \xFF bytes",
    };
    for (const std::string& text : texts)
    {
        const std::string line = WithoutLineEnd(Encode({Tag::Evidence, {text}}));
        EXPECT_EQ(line.find_first_of("\r\n", 0), std::string::npos) << text;
        EXPECT_EQ(line.find('\t'), line.rfind('\t')) << "one separator only: " << text;
        const auto decoded = Decode(line);
        ASSERT_TRUE(decoded) << line;
        EXPECT_EQ(decoded->tag, Tag::Evidence);
        ASSERT_EQ(decoded->fields.size(), 1u);
        EXPECT_EQ(decoded->fields[0], text);
    }
}

TEST(QuorlcheckWireTest, MalformedLinesAreRefused)
{
    const char* lines[] = {
        "",
        "unknown\tx",
        "evidence",             // a field too few
        "evidence\ta\tb",       // a field too many
        "evidence\tends in \\", // a lone backslash
        "evidence\t\\q",        // an unknown escape
        "evidence\t\\x4",       // a short hex escape
        "evidence\t\\xG1",      // not hex
        "evidence\tcr\r",       // a raw control character
        "done\textra",
        "kept\ttemplate",                      // a finding without its value
        "lost\ta.b\t-",                        // a loss without its reason
        "event\ta.b\t8\t0\t0\t1\tcim\t1.0\t8", // an argument's type without its value
    };
    for (const char* line : lines)
        EXPECT_FALSE(Decode(line)) << line;
}

// Decodes and hands each line to the assembler; false at the first line it refuses.
bool Feed(StepAssembler& steps, std::initializer_list<Message> messages)
{
    for (const Message& message : messages)
    {
        const auto decoded = Decode(WithoutLineEnd(Encode(message)));
        if (!decoded || !steps.Take(*decoded))
            return false;
    }
    return true;
}

TEST(QuorlcheckWireTest, AStepIsRebuiltWithItsEvidenceTimingsAndImage)
{
    // 3 x 2 needs six gray values; 0x7F, 0x80 and 0xFF would show a mix-up of signed and unsigned
    // bytes.
    CapturedImage image{"enrolment step 1, quality 0", "images\\5-0.bmp", 3, 2, {0, 1, 0x7F, 0x80, 0xFE, 0xFF}};
    StepAssembler steps;
    ASSERT_TRUE(Feed(steps, {{Tag::Component, {"registered QuorlCtrl"}},
                             {Tag::Begin, {"enrolment.template", "Enrolment", "three swipes, then the template"}},
                             {Tag::About, {"StartGetTemplate"}}}));
    // The messages are fed in two parts so that the call can be seen pending between About and
    // Answered.
    EXPECT_EQ(steps.PendingCall(), "StartGetTemplate");
    ASSERT_TRUE(Feed(steps, {{Tag::Answered, {"StartGetTemplate", Number(1.25)}},
                             {Tag::Evidence, {"StartGetTemplate -> result 0"}},
                             {Tag::Timing, {"StartGetTemplate", Number(1.25)}},
                             {Tag::Rate, {"OnSwipeImage events per second", Number(6.5)}},
                             ImageMessage(image),
                             {Tag::Verdict, {"deviation", "quality 16: shown as another quality problem"}},
                             {Tag::End, {Number(0.75)}},
                             {Tag::Done, {}}}));
    EXPECT_EQ(steps.PendingCall(), "");
    EXPECT_EQ(steps.Open(), nullptr);
    EXPECT_TRUE(steps.IsDone());
    EXPECT_EQ(steps.Component(), "registered QuorlCtrl");
    ASSERT_EQ(steps.Finished().size(), 1u);
    const StepResult& step = steps.Finished()[0];
    EXPECT_EQ(step.id, "enrolment.template");
    EXPECT_EQ(step.group, "Enrolment");
    EXPECT_EQ(step.verdict, Verdict::Deviation);
    EXPECT_EQ(step.message, "quality 16: shown as another quality problem");
    EXPECT_EQ(step.evidence, std::vector<std::string>{"StartGetTemplate -> result 0"});
    ASSERT_EQ(step.timings.size(), 1u);
    EXPECT_DOUBLE_EQ(step.timings[0].milliseconds, 1.25);
    ASSERT_EQ(step.rates.size(), 1u);
    EXPECT_DOUBLE_EQ(step.rates[0].perSecond, 6.5);
    ASSERT_EQ(step.images.size(), 1u);
    EXPECT_EQ(step.images[0].gray, image.gray);
    EXPECT_EQ(step.images[0].width, 3);
    EXPECT_EQ(step.images[0].savedFile, image.savedFile);
    EXPECT_DOUBLE_EQ(step.seconds, 0.75);
}

// No Answered follows About, so the call is still pending when Crash arrives. Crash only records
// the code, sent as hex digits without 0x; the step stays open until FailOpen moves it to the
// finished ones as a failure, evidence included.
TEST(QuorlcheckWireTest, ACrashEndsTheOpenStepWithWhatItHadSaid)
{
    StepAssembler steps;
    ASSERT_TRUE(Feed(steps, {{Tag::Begin, {"opening.automatic", "Opening", "as the sample opens"}},
                             {Tag::Evidence, {"AutoSelectDevice -> result 0"}},
                             {Tag::About, {"OpenDeviceEx"}},
                             {Tag::Crash, {"C0000005"}}}));
    EXPECT_EQ(steps.CrashCode(), 0xC0000005u);
    ASSERT_NE(steps.Open(), nullptr);
    EXPECT_EQ(steps.PendingCall(), "OpenDeviceEx");
    steps.FailOpen("the component crashed in OpenDeviceEx (exception 0xC0000005)", 2.0);
    EXPECT_EQ(steps.Open(), nullptr);
    ASSERT_EQ(steps.Finished().size(), 1u);
    EXPECT_EQ(steps.Finished()[0].verdict, Verdict::Failure);
    EXPECT_EQ(steps.Finished()[0].evidence, std::vector<std::string>{"AutoSelectDevice -> result 0"});
}

// What the check knows comes between steps as well as in them: the front keeps it apart.
TEST(QuorlcheckWireTest, FindingsAreTakenInAndBetweenStepsWithoutChangingTheSteps)
{
    const Message findings[] = {
        {Tag::Event, {"enrolment.template", "8", "1", "0", "7", "c-m", "12.000", "8", "t00FF"}},
        {Tag::Kept, {"template", "T1"}},
        {Tag::Lost, {"capture.feature", "-", "the component crashed"}},
    };
    StepAssembler steps;
    for (const Message& message : findings)
        EXPECT_TRUE(steps.Take(message)) << "between steps: " << TagName(message.tag);
    ASSERT_TRUE(Feed(steps, {{Tag::Begin, {"a.b", "A", "t"}}}));
    for (const Message& message : findings)
        EXPECT_TRUE(steps.Take(message)) << "in a step: " << TagName(message.tag);
    ASSERT_TRUE(Feed(steps, {{Tag::Verdict, {"pass", ""}}, {Tag::End, {Number(0.5)}}}));
    ASSERT_EQ(steps.Finished().size(), 1u);
    EXPECT_TRUE(steps.Finished()[0].evidence.empty());
    EXPECT_FALSE(steps.Take({Tag::Event, {"a.b", "eight", "1", "0", "7", "c-m", "12.000"}})) << "a malformed event";
}

TEST(QuorlcheckWireTest, MessagesOutOfPlaceAreRefused)
{
    const Message stepStart{Tag::Begin, {"a.b", "A", "t"}};
    struct Case
    {
        const char* name;
        std::vector<Message> before;
        Message refused;
    };
    const Case cases[] = {
        {"evidence outside a step", {}, {Tag::Evidence, {"x"}}},
        {"a step inside a step", {stepStart}, stepStart},
        {"done inside a step", {stepStart}, {Tag::Done, {}}},
        {"an unknown verdict", {stepStart}, {Tag::Verdict, {"fine", ""}}},
        {"a timing that is no number", {stepStart}, {Tag::Timing, {"x", "1.5ms"}}},
        {"an image whose pixels do not fill it", {stepStart}, {Tag::Image, {"l", "", "2", "2", "00FF"}}},
        {"an image with a non-hex pixel", {stepStart}, {Tag::Image, {"l", "", "1", "1", "0G"}}},
        {"a crash code that is no hex number", {}, {Tag::Crash, {"access violation"}}},
    };
    for (const Case& c : cases)
    {
        StepAssembler steps;
        for (const Message& message : c.before)
            ASSERT_TRUE(steps.Take(message)) << c.name;
        EXPECT_FALSE(steps.Take(c.refused)) << c.name;
    }
}

} // namespace
} // namespace quorlcheck::wire

namespace quorlcheck::wire
{
namespace
{

// A number field is written and read one way, whatever the C library's locale reads: only
// what Number writes comes back, no spaces, signs or hex forms that strtod would take.
TEST(QuorlcheckWireTest, NumbersAreReadOnlyAsTheyAreWritten)
{
    EXPECT_EQ(Number(1.25), "1.250");
    EXPECT_EQ(Number(1234567.0), "1234567.000");
    EXPECT_EQ(Number(-0.5), "-0.500");
    const struct
    {
        const char* field;
        std::optional<double> value;
    } cases[] = {{"1.250", 1.25},         {"-0.500", -0.5},       {"12", 12.0},
                 {"", std::nullopt},      {" 1.5", std::nullopt}, {"+1.5", std::nullopt},
                 {"0x1p3", std::nullopt}, {"1,5", std::nullopt},  {"1.5 ", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberOf(c.field), c.value) << '"' << c.field << '"';
}

} // namespace
} // namespace quorlcheck::wire

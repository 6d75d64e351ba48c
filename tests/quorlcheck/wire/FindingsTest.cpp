// What the front keeps of a check: the calls' times, the events and the findings come back
// from the handover as they were taken, the latest finding wins, a lost setup stands for the
// steps that need as much, and a cut or malformed handover is refused.
#include "quorlcheck/Findings.h"

#include <gtest/gtest.h>

#include "quorlcheck/Steps.h"

namespace quorlcheck::wire
{
namespace
{

// A swipe as a sink records it: a text with every kind of character, numbers, a null text.
SeenEvent Swipe()
{
    SeenEvent event;
    event.during = "enrolment.template";
    event.id = 8;
    event.flags = 1;
    event.thread = 4242;
    event.onConnectingThread = true;
    event.fromMessageLoop = true;
    event.atMilliseconds = 1234.5;
    event.args = {{8, std::nullopt, std::string("0A\tFF\r\n\\ 中 \xED\xA0\x80")}, // an unpaired surrogate's bytes
                  {3, 12, std::nullopt},
                  {2, -1, std::nullopt},
                  {8, std::nullopt, std::nullopt},  // a null text
                  {3, std::nullopt, std::nullopt}}; // a number that had no value
    return event;
}

void ExpectSameEvent(const SeenEvent& got, const SeenEvent& want)
{
    EXPECT_EQ(got.during, want.during);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.flags, want.flags);
    EXPECT_EQ(got.namedArgs, want.namedArgs);
    EXPECT_EQ(got.thread, want.thread);
    EXPECT_EQ(got.onConnectingThread, want.onConnectingThread);
    EXPECT_EQ(got.insideCall, want.insideCall);
    EXPECT_EQ(got.fromMessageLoop, want.fromMessageLoop);
    EXPECT_DOUBLE_EQ(got.atMilliseconds, want.atMilliseconds);
    ASSERT_EQ(got.args.size(), want.args.size());
    for (std::size_t i = 0; i < want.args.size(); ++i)
    {
        EXPECT_EQ(got.args[i].type, want.args[i].type) << i;
        EXPECT_EQ(got.args[i].number, want.args[i].number) << i;
        EXPECT_EQ(got.args[i].text, want.args[i].text) << i;
    }
}

TEST(QuorlcheckFindingsTest, AnEventComesBackAsTheSinkRecordedIt)
{
    const SeenEvent swipe = Swipe();
    const std::string line = Encode(EventMessage(swipe));
    ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const auto decoded = Decode(line.substr(0, line.size() - 1));
    ASSERT_TRUE(decoded);
    const auto event = EventFromMessage(*decoded);
    ASSERT_TRUE(event);
    ExpectSameEvent(*event, swipe);
}

TEST(QuorlcheckFindingsTest, MalformedEventsAreRefused)
{
    const Message good = EventMessage(Swipe());
    struct Case
    {
        const char* name;
        std::size_t field;
        std::string value;
    };
    const Case cases[] = {
        {"a dispatch id that is no number", 1, "eight"},
        {"negative flags", 2, "-1"},
        {"a thread that is no number", 4, "0x10"},
        {"circumstances of two letters", 5, "ci"},
        {"an unknown circumstance", 5, "cxm"},
        {"a time that is no number", 6, "1.5ms"},
        {"an argument type that is no number", 7, "BSTR"},
        {"a value of no kind", 8, "x0A"},
        {"an empty value", 8, ""},
        {"a number value that is no number", 10, "n12a"},
    };
    for (const Case& c : cases)
    {
        Message bad = good;
        bad.fields[c.field] = c.value;
        EXPECT_FALSE(EventFromMessage(bad)) << c.name;
    }
    Message odd = good;
    odd.fields.pop_back(); // a type without its value
    EXPECT_FALSE(Decode(Encode(odd).substr(0, Encode(odd).size() - 1))) << "an argument cut in half";
    EXPECT_FALSE(Decode("event\ta\t8\t0\t0\t1\tcim")) << "no time";
}

TEST(QuorlcheckFindingsTest, EverythingTakenIsHandedOverAndBack)
{
    Findings findings;
    ASSERT_TRUE(findings.Take({Tag::Answered, {"CoCreateInstance", Number(2.5)}}));
    ASSERT_TRUE(findings.Take({Tag::Answered, {"StartGetTemplate", Number(0.25)}}));
    ASSERT_TRUE(findings.Take(EventMessage(Swipe())));
    ASSERT_TRUE(findings.Take(KeptMessage(Finding::Template, "T1")));
    ASSERT_TRUE(findings.Take(KeptMessage(Finding::Template, "T2\tsecond")));
    ASSERT_TRUE(findings.Take(KeptMessage(Finding::Codes, "3 5")));
    ASSERT_TRUE(findings.Take({Tag::Evidence, {"not kept"}})) << "the other lines are no findings";
    findings.Lose({"capture.feature", 0, false, "the component crashed in StartGetFeature (exception 0xC0000005)"});
    findings.Lose(
        {"opening.details", kOpenReader, true, "no answer from AutoSelectDevice within 3 s while setting up"});

    const auto back = Findings::FromHandover(findings.Handover());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Calls().size(), 2u);
    EXPECT_EQ(back->Calls()[0].name, "CoCreateInstance");
    EXPECT_DOUBLE_EQ(back->Calls()[0].milliseconds, 2.5);
    EXPECT_EQ(back->Calls()[1].name, "StartGetTemplate");
    ASSERT_EQ(back->Events().size(), 1u);
    ExpectSameEvent(back->Events()[0], Swipe());
    EXPECT_EQ(back->Value(Finding::Template), "T2\tsecond") << "the latest";
    EXPECT_EQ(back->Value(Finding::Codes), "3 5");
    EXPECT_EQ(back->Value(Finding::Feature), std::nullopt);
    ASSERT_EQ(back->Losses().size(), 2u);
    ASSERT_NE(back->StepLost("capture.feature"), nullptr);
    EXPECT_EQ(back->StepLost("capture.feature")->reason, findings.Losses()[0].reason);
    EXPECT_FALSE(back->StepLost("capture.feature")->setup);
    ASSERT_NE(back->StepLost("opening.details"), nullptr);
    EXPECT_EQ(back->StepLost("opening.details")->needs, static_cast<unsigned>(kOpenReader));
    EXPECT_EQ(back->StepLost("enrolment.template"), nullptr);
    EXPECT_EQ(back->Handover(), findings.Handover());
}

TEST(QuorlcheckFindingsTest, ALostSetupStandsForTheStepsThatNeedAsMuch)
{
    struct Case
    {
        unsigned lost;
        bool setup;
        unsigned needs;
        bool skipped;
    };
    const Case cases[] = {
        {kOpenReader, true, kOpenReader, true},   {kOpenReader, true, kEventsAndReader, true},
        {kOpenReader, true, kEvents, false},      {kOpenReader, true, kComponent, false},
        {kOpenReader, true, kNothing, false},     {kComponent, true, kEvents, true},
        {kComponent, true, kNothing, false},      {kEvents, true, kOpenReader, false},
        {kNothing, true, kComponent, false},      // a setup of nothing says nothing of the others
        {kOpenReader, false, kOpenReader, false}, // a step lost in itself leaves its setup to be tried
    };
    for (const Case& c : cases)
    {
        Findings findings;
        findings.Lose({"a.step", c.lost, c.setup, "why"});
        EXPECT_EQ(findings.SetupLostFor(c.needs) != nullptr, c.skipped) << c.lost << " " << c.setup << " " << c.needs;
    }
}

TEST(QuorlcheckFindingsTest, ACutOrMalformedHandoverIsRefused)
{
    Findings findings;
    ASSERT_TRUE(findings.Take({Tag::Answered, {"OpenDeviceEx", Number(1)}}));
    ASSERT_TRUE(findings.Take(KeptMessage(Finding::DeviceCode, "3")));
    const std::string text = findings.Handover();
    ASSERT_TRUE(Findings::FromHandover(text));
    EXPECT_TRUE(Findings::FromHandover("")) << "nothing handed over";
    const std::string bad[] = {
        text.substr(0, text.size() - 1),       // the last line cut
        text + "kept\tno_such_finding\tx\n",   // an unknown finding
        text + "answered\tOpenDevice\tslow\n", // a time that is no number
        text + "lost\ta.step\tall\twhy\n",     // needs that are no number
        text + "evidence\toutside any step\n", // a line that is no finding
        text + "begin\ta.b\tA\tt\n",           // nor is a step
    };
    for (const std::string& handover : bad)
        EXPECT_FALSE(Findings::FromHandover(handover)) << handover;
}

} // namespace
} // namespace quorlcheck::wire

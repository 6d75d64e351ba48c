// Redacted recordings: images and texts replaced by ones of the same size, the same
// original always by the same replacement, and nothing of the originals left.
#include "RecorderFixture.h"
#include "recorder/Redactor.h"
#include "quorlscript/Scenario.h"

#include <algorithm>

using recorder::Redactor;

TEST(Redactor, ReplacesLikeForLikeTheSameWayWithinOneKey)
{
    const Redactor redactor(42);
    const std::u16string texts[] = {u"T", u"QT1-5A7C9E31B2D44F08", u"模板Ω\U0001F600", std::u16string(5000, u'x')};
    for (const auto& text : texts)
    {
        const std::u16string replaced = redactor.Text(text);
        EXPECT_EQ(replaced.size(), text.size());
        EXPECT_NE(replaced, text);
        EXPECT_EQ(redactor.Text(text), replaced);
        EXPECT_NE(Redactor(43).Text(text), replaced);
        EXPECT_TRUE(
            std::all_of(replaced.begin(), replaced.end(), [](char16_t c) { return c < 0x80 && std::isalnum(c); }));
    }
    EXPECT_EQ(redactor.Text(u""), u"");

    // A whole image: a generated fingerprint of the same size; a faulty one: hex of its length.
    const std::u16string image(2 * 16 * 8, u'7');
    const std::u16string generated = redactor.Image(image, 16, 8);
    EXPECT_EQ(generated.size(), image.size());
    EXPECT_NE(generated, image);
    EXPECT_EQ(redactor.Image(image, 16, 8), generated);
    const std::u16string faulty = u"0Az!";
    const std::u16string odd = redactor.Image(faulty, 300, 400);
    EXPECT_EQ(odd.size(), faulty.size());
    EXPECT_TRUE(std::all_of(odd.begin(), odd.end(), [](char16_t c) { return std::isxdigit(c) && !std::islower(c); }));
    EXPECT_NE(odd, faulty);
}

TEST_F(RecorderTest, ARedactedRecordingHoldsNoOriginalAndStillReplaysItsComparison)
{
    const std::string image = "00112233445566778899AABBCCDDEEFF0A1B2C3D4E5F6A7B";
    UseScenario("ready_delay 0\ntemplate \"TEMPLATE-SECRET-1234\"\nfeature \"FEATURE-SECRET-5678\"\n"
                "swipe template delay=0 width=4 height=6 image=hex:" +
                image +
                "\n"
                "swipe feature delay=0 width=4 height=6 image=hex:" +
                image + "\n");
    WrapConnected(true);
    short result = 0;
    ASSERT_EQ(rec->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 2; }));
    ASSERT_EQ(rec->StartGetFeature(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= 4; }));
    // The program itself gets the originals.
    ASSERT_EQ(sink.events[1].text, L"TEMPLATE-SECRET-1234");
    short score = 0;
    ASSERT_EQ(rec->MatchTemplate(CComBSTR(L"TEMPLATE-SECRET-1234"), CComBSTR(L"FEATURE-SECRET-5678"), &score), S_OK);
    EXPECT_EQ(score, 80);

    const std::string script = ScriptText();
    std::string journal;
    for (const std::string& line : RecorderJournal())
        journal += line + "\n";
    for (const std::string& secret : {image, std::string("TEMPLATE-SECRET"), std::string("FEATURE-SECRET")})
    {
        EXPECT_EQ(script.find(secret), std::string::npos) << secret;
        EXPECT_EQ(journal.find(secret), std::string::npos) << secret;
    }

    // Replayed, the events carry the replacements, which the comparison then matches.
    rec.Release();
    UseScenario(script);
    CreateConnected();
    const size_t before = sink.events.size();
    ASSERT_EQ(ctrl->StartGetTemplate(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= before + 2; }));
    ASSERT_EQ(ctrl->StartGetFeature(&result), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return sink.events.size() >= before + 4; }));
    const RecordedEvent& swipe = sink.events[before];
    ASSERT_TRUE(swipe.text);
    EXPECT_EQ(swipe.text->size(), image.size());
    EXPECT_EQ(swipe.numbers, sink.events[0].numbers);
    const std::wstring templ = sink.events[before + 1].text.value_or(L"");
    const std::wstring feature = sink.events[before + 3].text.value_or(L"");
    EXPECT_EQ(templ.size(), 20u);
    EXPECT_EQ(feature.size(), 19u);
    EXPECT_NE(templ, L"TEMPLATE-SECRET-1234");
    ASSERT_EQ(ctrl->MatchTemplate(CComBSTR(templ), CComBSTR(feature), &score), S_OK);
    EXPECT_EQ(score, 80);
    for (const std::string& line : JournalLines())
    {
        EXPECT_NE(line.rfind("Departure", 0), 0u) << line;
        EXPECT_NE(line.rfind("ScenarioError", 0), 0u) << line;
    }
}

// Recording scripts as text: every entry the recorder writes reads back as itself, and a
// truncated, malformed or hand-edited recording is reported line by line.
#include "quorlscript/Scenario.h"
#include "quorlscript/Script.h"
#include "quorlscript/Utf.h"

#include <gtest/gtest.h>

using namespace quorlscript;

namespace
{

ScriptCall Call(std::string method, std::vector<CallInput> inputs = {})
{
    ScriptCall call;
    call.method = std::move(method);
    call.inputs = std::move(inputs);
    return call;
}

bool SameCall(const ScriptCall& a, const ScriptCall& b)
{
    return a.method == b.method && a.inputs == b.inputs && a.inEvent == b.inEvent && a.status == b.status &&
           a.value == b.value && a.text == b.text && a.codes == b.codes;
}

bool SameEvent(const ScriptEvent& a, const ScriptEvent& b)
{
    const Swipe& x = a.swipe;
    const Swipe& y = b.swipe;
    const bool sameSwipe = a.kind != EventKind::Swipe ||
                           (x.step == y.step && x.quality == y.quality && x.width == y.width && x.height == y.height &&
                            x.length == y.length && x.image.kind == y.image.kind && x.image.text == y.image.text);
    return a.kind == b.kind && a.delay == b.delay && sameSwipe && a.text == b.text && a.params == b.params;
}

Scenario Parse(const std::string& text, std::vector<ScenarioError>& errors)
{
    return ParseScenario(text, errors);
}

std::vector<ScriptEntry> Entries()
{
    // Texts that need every kind of escape, including a lone surrogate and a NUL.
    const std::string awkward =
        Utf16ToUtf8Lossless(u"q\"b\\s\r\n\t\x01\x7F模板Ω\U0001F600\xD800!" + std::u16string(1, u'\0'));
    std::vector<ScriptEntry> entries;
    ScriptCall open = Call("OpenDevice");
    open.value = -3;
    open.status = static_cast<int32_t>(0x80004005);
    entries.push_back(open);
    ScriptCall enumerated = Call("EnumDevices");
    enumerated.codes = {3, -5, 0, 7};
    enumerated.value = 300;
    entries.push_back(enumerated);
    ScriptCall none = Call("EnumDevices");
    entries.push_back(none); // nothing written, count unset
    ScriptCall name = Call("GetDeviceName", {int32_t{-2}});
    name.text = OptText(awkward);
    entries.push_back(name);
    ScriptCall nullName = Call("GetDeviceName", {int32_t{3}});
    nullName.text = OptText();
    entries.push_back(nullName);
    ScriptCall unsetSerial = Call("GetSerialNumber");
    entries.push_back(unsetSerial);
    ScriptCall quotedNull = Call("GetDeviceId");
    quotedNull.text = OptText("null");
    entries.push_back(quotedNull);
    ScriptCall match = Call("MatchTemplate", {OptText(awkward), OptText()});
    match.value = 80;
    match.inEvent = true;
    entries.push_back(match);
    entries.push_back(Call("OpenDeviceEx", {int32_t{-2147483647 - 1}}));
    entries.push_back(Call("Reserved30"));

    ScriptEvent swipe;
    swipe.delay = 150;
    swipe.swipe.step = -1;
    swipe.swipe.quality = 15;
    swipe.swipe.width = 3;
    swipe.swipe.height = -2;
    swipe.swipe.length = 7;
    swipe.swipe.image = {ImageKind::Hex, 0, "0A b\"Z", 0};
    entries.push_back(swipe);
    ScriptEvent nullImage = swipe;
    nullImage.swipe.image = {ImageKind::Null, 0, {}, 0};
    entries.push_back(nullImage);
    ScriptEvent ready;
    ready.kind = EventKind::TemplateReady;
    ready.text = awkward;
    ready.params = {1, -2, 3, 2147483647};
    entries.push_back(ready);
    ScriptEvent nullFeature;
    nullFeature.kind = EventKind::FeatureReady;
    entries.push_back(nullFeature);
    return entries;
}

} // namespace

TEST(Script, EveryEntryReadsBackAsItself)
{
    const std::vector<ScriptEntry> entries = Entries();
    std::string text;
    for (const ScriptEntry& entry : entries)
        text += ScriptLine(entry) + "\n";
    std::vector<ScenarioError> errors;
    const Scenario parsed = Parse(text, errors);
    for (const ScenarioError& e : errors)
        ADD_FAILURE() << "line " << e.line << ": " << e.message;
    ASSERT_EQ(parsed.script.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(ScriptLine(entries[i]));
        ASSERT_EQ(parsed.script[i].index(), entries[i].index());
        if (auto* call = std::get_if<ScriptCall>(&entries[i]))
            EXPECT_TRUE(SameCall(std::get<ScriptCall>(parsed.script[i]), *call)) << ScriptLine(parsed.script[i]);
        else
            EXPECT_TRUE(SameEvent(std::get<ScriptEvent>(parsed.script[i]), std::get<ScriptEvent>(entries[i])))
                << ScriptLine(parsed.script[i]);
    }
    // The recording file itself stays valid UTF-8 without control characters but line ends.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(Script, CallsAreJournaledAsTheReaderJournalsThem)
{
    EXPECT_EQ(Call("GetDeviceName", {int32_t{-3}}).JournalLine(), "GetDeviceName -3");
    EXPECT_EQ(Call("MatchTemplate", {OptText("a\"b"), OptText()}).JournalLine(), "MatchTemplate \"a\\\"b\" null");
    // A lone surrogate in a recorded text matches the U+FFFD a received string is journaled with.
    EXPECT_EQ(Call("MatchTemplate", {OptText(Utf16ToUtf8Lossless(u"x\xDC00")), OptText("")}).JournalLine(),
              "MatchTemplate \"x\xEF\xBF\xBD\" \"\"");
}

struct Malformed
{
    const char* name;
    std::string line;
    size_t kept = 2; // the good lines around it that are used (none: the file is refused)
};

std::string ManyCodes(size_t count)
{
    std::string list = "call EnumDevices codes=1";
    for (size_t i = 1; i < count; ++i)
        list += ",1";
    return list;
}

void PrintTo(const Malformed& m, std::ostream* os)
{
    *os << m.name;
}

class MalformedScript : public ::testing::TestWithParam<Malformed>
{
};

// Each faulty line sits between two good ones: it alone is reported and left out.
TEST_P(MalformedScript, IsReportedAndLeftOut)
{
    const std::string text = "call OpenDevice result=0\n" + GetParam().line + "\ncall CloseDevice result=1\n";
    std::vector<ScenarioError> errors;
    const Scenario parsed = Parse(text, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_FALSE(errors[0].message.empty());
    ASSERT_EQ(parsed.script.size(), GetParam().kept);
    if (GetParam().kept > 0)
    {
        EXPECT_EQ(std::get<ScriptCall>(parsed.script[1]).method, "CloseDevice");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(
        Malformed{"NoMethod", "call"}, Malformed{"UnknownMethod", "call Explode result=0"},
        Malformed{"QuotedMethod", "call \"OpenDevice\""}, Malformed{"MissingInput", "call GetDeviceName text=x"},
        Malformed{"BadInput", "call SelectDevice code=five"},
        Malformed{"KeyForAnotherMethod", "call OpenDevice text=x"},
        Malformed{"ValueForAMethodWithout", "call SelectDevice code=1 value=2"},
        Malformed{"ValueForAReservedMethod", "call Reserved30 value=1"},
        Malformed{"KeyTwice", "call OpenDevice result=1 result=2"}, Malformed{"NotKeyValue", "call OpenDevice 0"},
        Malformed{"BadStatus", "call OpenDevice status=0x1FFFFFFFF"}, Malformed{"TooManyCodes", ManyCodes(257)},
        Malformed{"BadCodes", "call EnumDevices codes=1,,2"},
        Malformed{"UnterminatedText", "call GetSerialNumber text=\"SN-1"},
        Malformed{"BadEscape", "call GetSerialNumber text=\"\\q\""},
        Malformed{"UnknownEvent", "event OnExplosion delay=1"}, Malformed{"EventWithoutName", "event"},
        Malformed{"NegativeDelay", "event OnSwipeImage delay=-1"},
        Malformed{"BadSwipeKey", "event OnSwipeImage colour=red"},
        Malformed{"BadImage", "event OnSwipeImage image=png:1234"},
        Malformed{"ThreeParams", "event OnTemplateReady params=1,2,3 text=x"},
        Malformed{"SwipeKeyOnReady", "event OnFeatureReady step=1"},
        Malformed{"ImageCutShort", "event OnSwipeImage delay=5 step=1 image=hex:\"00FF0"},
        Malformed{"SpeedZero", "speed 0"}, Malformed{"EventKeyTwice", "event OnSwipeImage delay=1 step=1 step=2"},
        Malformed{"ReadyEventKeyTwice", "event OnTemplateReady text=a text=b"},
        Malformed{"SwipeLineKeyTwice", "swipe feature quality=1 quality=2"}, Malformed{"BadVersion", "version one"},
        // Not first: refused alone, the lines before it stay applied.
        Malformed{"LateNewerVersion", "version 2"}, Malformed{"QuotedKey", "call GetSerialNumber \"text\"=null"},
        Malformed{"QuotedPair", "call SelectDevice \"code=5\""},
        Malformed{"CodeBeyond16Bits", "call SelectDevice code=70000"},
        Malformed{"ModeBeyond32Bits", "call OpenDeviceEx mode=4294967296"}),
    [](const auto& info) { return std::string(info.param.name); });

// A recording cut at any byte: everything before the cut line is kept, and the cut line is
// either complete enough to use or reported.
TEST(Script, ARecordingCutAnywhereKeepsItsCompleteLines)
{
    std::string text;
    std::vector<size_t> lineEnds;
    for (const ScriptEntry& entry : Entries())
    {
        text += ScriptLine(entry) + "\n";
        lineEnds.push_back(text.size());
    }
    for (size_t cut = 0; cut <= text.size(); ++cut)
    {
        std::vector<ScenarioError> errors;
        const Scenario parsed = Parse(text.substr(0, cut), errors);
        size_t complete = 0;
        while (complete < lineEnds.size() && lineEnds[complete] <= cut)
            ++complete;
        ASSERT_LE(errors.size(), 1u) << "cut at " << cut;
        if (!errors.empty())
        {
            ASSERT_EQ(errors[0].line, static_cast<int>(complete + 1)) << "cut at " << cut;
        }
        ASSERT_GE(parsed.script.size(), complete) << "cut at " << cut;
        ASSERT_LE(parsed.script.size(), complete + 1) << "cut at " << cut;
    }
}

// The version a recording is written in: the current one, or none (read as the current one).
TEST(Script, AFileOfThisVersionOrWithoutOneIsRead)
{
    for (const std::string& header : {VersionLine() + "\n", std::string()})
    {
        SCOPED_TRACE(header);
        std::vector<ScenarioError> errors;
        const Scenario parsed = Parse(header + "call OpenDevice result=0\nserial SN-7\n", errors);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(parsed.script.size(), 1u);
        EXPECT_EQ(parsed.serial, OptText("SN-7"));
    }
    EXPECT_EQ(VersionLine(), "version " + std::to_string(kScriptVersion));
}

// A newer version refuses everything in its file (only comments and blank lines come before it).
TEST(Script, ANewerVersionIsRefusedWithAClearMessage)
{
    std::vector<ScenarioError> errors;
    const Scenario parsed = Parse("# recorded\nversion 2\nserial SN-7\ncall OpenDevice result=0\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[0].message, "version 2 is newer than this reader reads (1): the file is not used");
    EXPECT_TRUE(parsed.script.empty());
    EXPECT_EQ(parsed.serial, DefaultScenario().serial);
}

// What the scenario parser refuses rather than mis-reads: a version line anywhere but first,
// quoting that is not the value's, numbers outside their field's width, and fault lines that
// are not whole; each refusal names its line.
#include "quorlscript/Numbers.h"
#include "quorlscript/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace quorlscript;

namespace
{

// Parses short scenario texts and checks both results of each parse: the lines named in the errors
// and what the scenario holds afterwards. Read parses in its constructor and keeps the two side by
// side. Most tests are tables: a case gives a name, a text and the expected outcome, a TEST_P body
// parses the text, and the instantiation takes the test's name from the case. A refused line must
// leave no trace, so refusals are also checked against an empty script, DefaultScenario() or an
// empty Faults.
struct Read
{
    std::vector<ScenarioError> errors; // before scenario, which is read into it
    Scenario scenario;

    explicit Read(std::string_view text) : scenario(ParseScenario(text, errors)) {}

    // Keeps the order and any repeats of the errors, so comparing with a list such as {1, 2} also
    // checks that each bad line is reported once and in sequence.
    std::vector<int> ErrorLines() const
    {
        std::vector<int> lines;
        for (const ScenarioError& e : errors)
            lines.push_back(e.line);
        return lines;
    }
};

template <class T> void PrintName(const T& c, std::ostream* os)
{
    *os << c.name;
}

// ---- the version line

struct VersionCase
{
    const char* name;
    std::string text;
    std::vector<int> errorLines;
    OptText serial; // what the file's serial line left (the default: the file was refused)
    size_t scriptEntries = 0;
};
void PrintTo(const VersionCase& c, std::ostream* os)
{
    PrintName(c, os);
}

// An empty fixture that only sets the parameter type; the instantiation below supplies the values.
class VersionPlacement : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionPlacement, ComesFirstOrNotAtAll)
{
    const VersionCase& c = GetParam();
    const Read read(c.text);
    EXPECT_EQ(read.ErrorLines(), c.errorLines);
    EXPECT_EQ(read.scenario.serial, c.serial);
    EXPECT_EQ(read.scenario.script.size(), c.scriptEntries);
    // Only a newer version read at the top refuses the file; a misplaced one refuses its line.
    const bool refused = c.serial == DefaultScenario().serial;
    // The equality works both ways: in a refused file every error must contain "not used", and in
    // a file that is still read none may.
    for (const ScenarioError& e : read.errors)
        EXPECT_EQ(e.message.find("not used") != std::string::npos, refused) << e.message;
}

// Must differ from the default serial, because the test above takes an expected default serial as
// the sign that the whole file was refused.
const OptText kA = "A";
const OptText kDefault = DefaultScenario().serial;

INSTANTIATE_TEST_SUITE_P(
    Files, VersionPlacement,
    ::testing::Values(VersionCase{"First", "version 1\nserial A\ncall OpenDevice result=0\n", {}, kA, 1},
                      VersionCase{"AfterCommentsAndBlankLines", "\n# recorded\n \t\nversion 1\nserial A\n", {}, kA},
                      VersionCase{"AfterAByteOrderMark", "\xEF\xBB\xBFversion 1\r\nserial A\r\n", {}, kA},
                      VersionCase{"None", "serial A\n", {}, kA},
                      VersionCase{"AfterADirective", "serial A\nversion 1\n", {2}, kA},
                      VersionCase{"NewerButLateKeepsTheLinesBefore",
                                  "serial A\ncall OpenDevice result=0\nversion 2\ncall CloseDevice result=0\n",
                                  {3},
                                  kA,
                                  2},
                      VersionCase{"Twice", "version 1\nversion 1\nserial A\n", {2}, kA},
                      VersionCase{"AfterAnUnknownDirective", "bogus\nversion 1\nserial A\n", {1, 2}, kA},
                      VersionCase{"AfterAnUnreadableLine", "serial \"open\nversion 1\nserial A\n", {1, 2}, kA},
                      VersionCase{
                          "FirstAndNewer", "# c\nversion 2\nserial A\ncall OpenDevice result=0\n", {2}, kDefault},
                      VersionCase{"FirstAndBad", "version 0\nserial A\n", {1}, kA}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- quoting belongs to the value

struct QuotingCase
{
    const char* name;
    std::string pair;            // written after "call GetSerialNumber "
    std::optional<OptText> text; // none: the line is refused
};
void PrintTo(const QuotingCase& c, std::ostream* os)
{
    PrintName(c, os);
}

class Quoting : public ::testing::TestWithParam<QuotingCase>
{
};

TEST_P(Quoting, BelongsToTheValue)
{
    const QuotingCase& c = GetParam();
    const Read read("call GetSerialNumber " + c.pair + "\n");
    if (!c.text)
    {
        EXPECT_EQ(read.ErrorLines(), std::vector<int>{1});
        EXPECT_TRUE(read.scenario.script.empty());
        return;
    }
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    ASSERT_EQ(read.scenario.script.size(), 1u);
    EXPECT_EQ(std::get<ScriptCall>(read.scenario.script[0]).text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Quoting,
                         ::testing::Values(QuotingCase{"BareNullIsANullText", "text=null", OptText()},
                                           QuotingCase{"QuotedNullIsTheText", R"(text="null")", OptText("null")},
                                           QuotingCase{"PartlyQuotedNullIsTheText", R"(text=nu"ll")", OptText("null")},
                                           QuotingCase{"NullAfterAnEmptyQuoteIsTheText", R"(text=""null)",
                                                       OptText("null")},
                                           QuotingCase{"QuotedEqualsIsText", R"(text="a=b")", OptText("a=b")},
                                           QuotingCase{"SecondBareEqualsIsText", "text=a=b", OptText("a=b")},
                                           QuotingCase{"EscapedQuoteAndEquals", R"(text="\"=")", OptText("\"=")},
                                           QuotingCase{"QuotedBlanks", R"(text="a b")", OptText("a b")},
                                           QuotingCase{"QuotedKey", R"("text"=null)", std::nullopt},
                                           QuotingCase{"QuotedPairIsNoPair", R"("text=null")", std::nullopt},
                                           QuotingCase{"PartlyQuotedKey", R"(te"xt"=x)", std::nullopt},
                                           QuotingCase{"EmptyQuoteBeforeTheKey", R"(""text=x)", std::nullopt},
                                           QuotingCase{"EmptyKey", "=x", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Quoting, AQuotedPairIsOneTokenOfText)
{
    for (const char* line :
         {R"(call SelectDevice "code=5")", R"(swipe feature "image=null")", R"(swipe feature image="null")",
          R"(event OnTemplateReady "text"=x params=1,2,3,4)", R"(result "OpenDevice" 5)"})
    {
        SCOPED_TRACE(line);
        const Read read(line);
        EXPECT_EQ(read.ErrorLines(), std::vector<int>{1});
        EXPECT_TRUE(read.scenario.script.empty());
        EXPECT_EQ(read.scenario.captureSwipes.size(), DefaultScenario().captureSwipes.size());
        EXPECT_EQ(read.scenario.Result(Method::OpenDevice), 0);
    }
    const Read bare("swipe feature image=null\n");
    ASSERT_TRUE(bare.errors.empty());
    ASSERT_EQ(bare.scenario.captureSwipes.size(), 1u);
    EXPECT_EQ(bare.scenario.captureSwipes[0].image.kind, ImageKind::Null);
}

// ---- numbers and the width of their field

struct Field
{
    const char* name;
    std::string line; // "{}" stands for the number
    // Chooses the table of numbers the field is tried with.
    Bits bits;
    // Fetches the stored number from wherever the parser put it, widened to 32 bits so that one
    // table type serves both widths.
    std::function<int32_t(const Scenario&)> read;
};
void PrintTo(const Field& c, std::ostream* os)
{
    PrintName(c, os);
}

const ScriptCall& FirstCall(const Scenario& s)
{
    return std::get<ScriptCall>(s.script.at(0));
}
const ScriptEvent& FirstEvent(const Scenario& s)
{
    return std::get<ScriptEvent>(s.script.at(0));
}
int32_t Input(const Scenario& s)
{
    return std::get<int32_t>(FirstCall(s).inputs.at(0));
}
int32_t Value(const Scenario& s)
{
    return FirstCall(s).value.value();
}

struct NumberCase
{
    const char* text;
    std::optional<int32_t> value; // none: out of range
};

// Each width's boundaries, in decimal and hex, just inside and just outside.
const std::vector<NumberCase> kShortNumbers = {{"0", 0},
                                               {"-32768", -32768},
                                               {"32767", 32767},
                                               {"32768", -32768},
                                               {"65535", -1},
                                               {"0x7FFF", 32767},
                                               {"0xFFFF", -1},
                                               {"-0x8000", -32768},
                                               {"-32769", std::nullopt},
                                               {"65536", std::nullopt},
                                               {"70000", std::nullopt},
                                               {"0x10000", std::nullopt},
                                               {"-0x8001", std::nullopt},
                                               {"4294967295", std::nullopt}};
const std::vector<NumberCase> kLongNumbers = {{"0", 0},
                                              {"-2147483648", INT32_MIN},
                                              {"2147483647", INT32_MAX},
                                              {"4294967295", -1},
                                              {"0xFFFFFFFF", -1},
                                              {"0x80000000", INT32_MIN},
                                              {"-2147483649", std::nullopt},
                                              {"4294967296", std::nullopt},
                                              {"0x100000000", std::nullopt},
                                              {"99999999999", std::nullopt}};

class FieldRange : public ::testing::TestWithParam<Field>
{
};

TEST_P(FieldRange, TakesItsWidthAndRefusesWhatIsBeyond)
{
    const Field& field = GetParam();
    for (const NumberCase& number : field.bits == Bits::Short ? kShortNumbers : kLongNumbers)
    {
        std::string line = field.line;
        line.replace(line.find("{}"), 2, number.text);
        SCOPED_TRACE(line);
        // The line number counts the comment and the blank line before it.
        const Read read("# c\n\n" + line + "\n");
        if (number.value)
        {
            ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
            EXPECT_EQ(field.read(read.scenario), *number.value);
        }
        else
        {
            ASSERT_EQ(read.ErrorLines(), std::vector<int>{3});
            EXPECT_NE(read.errors[0].message.find(number.text), std::string::npos) << read.errors[0].message;
            EXPECT_TRUE(read.scenario.script.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SixteenBits, FieldRange,
    ::testing::Values(
        Field{"SelectDeviceCode", "call SelectDevice code={}", Bits::Short, Input},
        Field{"SensorIndex", "call SetSensorIndex index={}", Bits::Short, Input},
        Field{"DeviceNameCode", "call GetDeviceName code={} text=x", Bits::Short, Input},
        Field{"CallResult", "call OpenDevice result={}", Bits::Short, Value},
        Field{"DeviceCodeValue", "call GetDeviceCode value={}", Bits::Short, Value},
        Field{"QueryValue", "call QueryDeviceValue2 value={}", Bits::Short, Value},
        Field{"EnumeratedCode", "call EnumDevices codes=1,{} count=2", Bits::Short,
              [](const Scenario& s) { return FirstCall(s).codes.at(1); }},
        Field{"EnumeratedCount", "call EnumDevices codes= count={}", Bits::Short, Value},
        Field{"MatchScore", "call MatchTemplate template=a feature=b score={}", Bits::Short, Value},
        Field{"EventStep", "event OnSwipeImage delay=0 step={}", Bits::Short,
              [](const Scenario& s) { return FirstEvent(s).swipe.step; }},
        Field{"EventQuality", "event OnSwipeImage quality={}", Bits::Short,
              [](const Scenario& s) { return FirstEvent(s).swipe.quality; }},
        Field{"EventWidth", "event OnSwipeImage width={}", Bits::Short,
              [](const Scenario& s) { return FirstEvent(s).swipe.width; }},
        Field{"SwipeHeight", "swipe feature height={}", Bits::Short,
              [](const Scenario& s) { return s.captureSwipes.at(0).height; }},
        Field{"SwipeStep", "swipe template step={}", Bits::Short,
              [](const Scenario& s) { return s.enrolSwipes.at(0).step; }},
        Field{"DeviceLineCode", "device {} name", Bits::Short, [](const Scenario& s) { return s.devices.at(0).code; }},
        Field{"DeviceCount", "device_count {}", Bits::Short, [](const Scenario& s) { return s.deviceCount.value(); }},
        Field{"DeviceCode", "device_code {}", Bits::Short, [](const Scenario& s) { return s.deviceCode.value(); }},
        Field{"SensorCount", "sensor_count {}", Bits::Short, [](const Scenario& s) { return s.sensorCount; }},
        Field{"ScenarioScore", "score {}", Bits::Short, [](const Scenario& s) { return s.score; }},
        Field{"ScoreUnmatched", "score_unmatched {}", Bits::Short,
              [](const Scenario& s) { return s.scoreUnmatched.value(); }},
        Field{"ResultCode", "result StartGetFeature {}", Bits::Short,
              [](const Scenario& s) { return s.Result(Method::StartGetFeature); }}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ThirtyTwoBits, FieldRange,
    ::testing::Values(Field{"OpenMode", "call OpenDeviceEx mode={}", Bits::Long, Input},
                      Field{"Status", "call CloseDeviceEx status={}", Bits::Long,
                            [](const Scenario& s) { return FirstCall(s).status; }},
                      Field{"PidValue", "call GetPid value={}", Bits::Long, Value},
                      Field{"VidValue", "call GetVid value={}", Bits::Long, Value},
                      Field{"ReadyParam", "event OnFeatureReady params=0,0,0,{} text=x", Bits::Long,
                            [](const Scenario& s) { return FirstEvent(s).params[3]; }},
                      Field{"EventLength", "event OnSwipeImage length={}", Bits::Long,
                            [](const Scenario& s) { return FirstEvent(s).swipe.length.value(); }},
                      Field{"SwipeLength", "swipe feature length={}", Bits::Long,
                            [](const Scenario& s) { return s.captureSwipes.at(0).length.value(); }},
                      Field{"ImageSeed", "swipe feature image=gen:{}", Bits::Long,
                            [](const Scenario& s) { return static_cast<int32_t>(s.captureSwipes.at(0).image.seed); }},
                      Field{"Pid", "pid {}", Bits::Long, [](const Scenario& s) { return s.pid; }},
                      Field{"Vid", "vid {}", Bits::Long, [](const Scenario& s) { return s.vid; }},
                      Field{"OpenStatus", "result OpenDeviceEx {}", Bits::Long,
                            [](const Scenario& s) { return s.Result(Method::OpenDeviceEx); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Delays and the speed take no negative number, and nothing beyond 32 bits either.
TEST(Numbers, DelaysAndTheSpeedHaveALeastValue)
{
    const struct
    {
        std::string line;
        bool taken;
    } cases[] = {
        {"ready_delay 0", true},
        {"ready_delay -1", false},
        {"ready_delay 2147483647", true},
        {"ready_delay 0xFFFFFFFF", false},
        {"speed 1", true},
        {"speed 0", false},
        {"swipe feature delay=0", true},
        {"swipe feature delay=-1", false},
        {"event OnSwipeImage delay=0", true},
        {"event OnSwipeImage delay=4294967295", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Read(c.line).errors.empty(), c.taken);
    }
}

// ---- faults on purpose

Faults Hanging(Method method, int32_t ms)
{
    // Starts from no faults at all, so comparing a parsed scenario with the result also shows that
    // the line set nothing else.
    Faults faults;
    // The numeric value of the method is the index into the table, for reserved methods as well.
    faults.hangMs[static_cast<size_t>(method)] = ms;
    return faults;
}

Faults Crashing(Method method)
{
    Faults faults;
    faults.crash[static_cast<size_t>(method)] = true;
    return faults;
}

Faults With(bool Faults::*flag)
{
    Faults faults;
    // The caller names the flag by a pointer to member, so one helper serves each of the on/off
    // faults.
    faults.*flag = true;
    return faults;
}

struct FaultCase
{
    const char* name;
    std::string text;
    std::optional<Faults> faults; // none: the line is refused and changes nothing
};
void PrintTo(const FaultCase& c, std::ostream* os)
{
    PrintName(c, os);
}

class FaultLines : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(FaultLines, AreTakenOnlyWhole)
{
    const FaultCase& c = GetParam();
    const Read read(c.text);
    if (!c.faults)
    {
        EXPECT_EQ(read.ErrorLines(), std::vector<int>{1});
        EXPECT_EQ(read.scenario.faults, Faults{});
        return;
    }
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    EXPECT_EQ(read.scenario.faults, *c.faults);
}

INSTANTIATE_TEST_SUITE_P(
    Directives, FaultLines,
    ::testing::Values(
        FaultCase{"Hang", "hang GetPid 300", Hanging(Method::GetPid, 300)},
        FaultCase{"HangAReservedMethod", "hang Reserved08 1", Hanging(Method::Reserved08, 1)},
        FaultCase{"HangLongest", "hang StartGetTemplate 0x7FFFFFFF", Hanging(Method::StartGetTemplate, INT32_MAX)},
        FaultCase{"LaterHangReplacesEarlier", "hang GetPid 1000\nhang GetPid 300", Hanging(Method::GetPid, 300)},
        FaultCase{"HangUnknownMethod", "hang GetPids 300", std::nullopt},
        FaultCase{"HangQuotedMethod", "hang \"GetPid\" 300", std::nullopt},
        FaultCase{"HangWithoutTime", "hang GetPid", std::nullopt}, FaultCase{"HangZero", "hang GetPid 0", std::nullopt},
        FaultCase{"HangNegative", "hang GetPid -1", std::nullopt},
        FaultCase{"HangBeyond31Bits", "hang GetPid 2147483648", std::nullopt},
        FaultCase{"HangNotANumber", "hang GetPid 1s", std::nullopt},
        FaultCase{"HangExtraToken", "hang GetPid 300 400", std::nullopt},
        FaultCase{"Crash", "crash MatchTemplate", Crashing(Method::MatchTemplate)},
        FaultCase{"CrashAReservedMethod", "crash Reserved34", Crashing(Method::Reserved34)},
        FaultCase{"CrashWithoutMethod", "crash", std::nullopt},
        FaultCase{"CrashUnknownMethod", "crash IQuorlCtrl", std::nullopt},
        FaultCase{"CrashExtraToken", "crash GetPid GetVid", std::nullopt},
        FaultCase{"EventThreadOther", "event_thread other", With(&Faults::eventsOnOwnThread)},
        FaultCase{"EventThreadCreating", "event_thread other\nevent_thread creating", Faults{}},
        FaultCase{"EventThreadUnknown", "event_thread main", std::nullopt},
        FaultCase{"EventThreadQuoted", "event_thread \"other\"", std::nullopt},
        FaultCase{"EventThreadWithoutValue", "event_thread", std::nullopt},
        FaultCase{"EventThreadExtraToken", "event_thread other creating", std::nullopt},
        FaultCase{"ReadyFirst", "ready_first", With(&Faults::readyFirst)},
        FaultCase{"ReadyFirstWithValue", "ready_first 1", std::nullopt},
        FaultCase{"LeakObject", "leak_object", With(&Faults::leakObject)},
        FaultCase{"LeakObjectWithValue", "leak_object yes", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Each method keeps its own hang; a later line for one method replaces only that one's.
TEST(FaultLines, HangsAreKeptPerMethod)
{
    const Read read("hang GetPid 1000\nhang Reserved22 5\ncrash GetVid\nhang GetPid 300\n");
    ASSERT_TRUE(read.errors.empty()) << read.errors[0].message;
    // The first hang of 1000 ms must be gone, while the hang of Reserved22 and the crash of
    // GetVid, given between the two GetPid lines, must survive the replacement.
    Faults expected = Hanging(Method::GetPid, 300);
    expected.hangMs[static_cast<size_t>(Method::Reserved22)] = 5;
    expected.crash[static_cast<size_t>(Method::GetVid)] = true;
    EXPECT_EQ(read.scenario.faults, expected);
}

// ---- line numbers

TEST(ErrorLines, CountEveryLineOfTheFile)
{
    const Read read("\xEF\xBB\xBF# recorded\r\n"                   // 1
                    "serial A\r\n"                                 // 2
                    "\r\n"                                         // 3
                    "call SelectDevice code=70000\r\n"             // 4
                    "call SelectDevice code=7\r\n"                 // 5
                    "  # a comment\r\n"                            // 6
                    "version 1\r\n"                                // 7
                    "swipe feature \"width\"=3\r\n"                // 8
                    "call GetDeviceId text=\"a=b\" \"text=c\"\r\n" // 9
                    "pid 4294967296");                             // 10, no line end
    EXPECT_EQ(read.ErrorLines(), (std::vector<int>{4, 7, 8, 9, 10}));
    EXPECT_EQ(read.scenario.serial, OptText("A"));
    ASSERT_EQ(read.scenario.script.size(), 1u);
    EXPECT_EQ(Input(read.scenario), 7);
    EXPECT_EQ(read.scenario.pid, DefaultScenario().pid);
}

} // namespace

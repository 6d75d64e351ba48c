// The plans of random sessions: the same on every platform for a seed, scenarios the
// simulated reader reads without an error and that cover its language over a seed set,
// actions that fit their program, and the actions file read back exactly and strictly.
#include "quorlscript/Scenario.h"
#include "quorlscript/ScenarioLexer.h"
#include "quorlscript/Utf.h"
#include "tests/sessions/plan/ActionOf.h"
#include "tests/sessions/plan/ProgramButtons.h"
#include "tests/sessions/plan/ScenarioMaker.h"
#include "tests/sessions/plan/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace sessions;
using quorlscript::ImageKind;
using quorlscript::Scenario;
using quorlscript::Swipe;

// Makes plans with MakePlan and judges each half apart: the scenario text goes through the
// simulated reader's own parser and is checked as a parsed Scenario, while the action list is
// checked directly and through FormatActions and ParseActions. The small predicates near the top
// answer questions about one swipe or text; Features combines them into named checks that the
// coverage test counts over the seeds. Most tests walk seeds from 0 to kSeedCount for one or both
// programs and share no mutable state, so they may run in any order. Coverage tests need the whole
// seed range, since one plan shows only some of the choices.
constexpr Program kPrograms[] = {Program::Sample, Program::Test};
// Seeds each program's plans are checked over: enough that every rare choice turns up.
constexpr std::uint64_t kSeedCount = 300;

// 64-bit FNV-1a. The running hash is a parameter, so a second text can continue where the first
// stopped; an empty text gives the hash back unchanged.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = 0xCBF29CE484222325u)
{
    // The cast to unsigned char matters where plain char is signed: a byte such as 0xE4 would
    // otherwise be sign-extended and flip the upper bits too, giving another fingerprint on that
    // platform.
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    return hash;
}

// The inner call hashes the scenario and its result starts the hash of the formatted actions, so
// the value is that of the two texts joined in this order. Changing either maker's output, or only
// how FormatActions writes a line, changes the fingerprint.
std::uint64_t Fingerprint(const Plan& plan)
{
    return Fnv1a(FormatActions(plan.actions), Fnv1a(plan.scenario));
}

// Parses the plan's scenario and reports each parse error as a test failure that names the program
// and seed, which is enough to make the plan again. The failures are non-fatal: the caller still
// gets the scenario and goes on checking it.
Scenario Parse(const Plan& plan)
{
    std::vector<quorlscript::ScenarioError> errors;
    Scenario scenario = quorlscript::ParseScenario(plan.scenario, errors);
    for (const auto& error : errors)
        ADD_FAILURE() << ProgramName(plan.program) << " seed " << plan.seed << ": ScenarioError " << error.line << " "
                      << error.message;
    return scenario;
}

template <class Range, class Test> bool Any(const Range& range, Test test)
{
    return std::any_of(std::begin(range), std::end(range), test);
}

// Every swipe a scenario can fire: enrolments, captures and its script's.
std::vector<Swipe> SwipesOf(const Scenario& s)
{
    std::vector<Swipe> swipes = s.enrolSwipes;
    swipes.insert(swipes.end(), s.captureSwipes.begin(), s.captureSwipes.end());
    for (const auto& entry : s.script)
        if (auto* event = std::get_if<quorlscript::ScriptEvent>(&entry))
            if (event->kind == quorlscript::EventKind::Swipe)
                swipes.push_back(event->swipe);
    return swipes;
}

// True when an image the reader makes itself, Generated or Fill, has more than kHugeImagePixels
// pixels. Hex and null images don't count, whatever sides they claim.
bool Huge(const Swipe& s)
{
    const bool made = s.image.kind == ImageKind::Generated || s.image.kind == ImageKind::Fill;
    // Both sides must be positive, or two negative ones would multiply to a large positive area.
    // The product is taken in 64 bits because two int sides can overflow int.
    return made && s.width > 0 && s.height > 0 && std::int64_t{s.width} * s.height > kHugeImagePixels;
}

bool MalformedHex(const Swipe& s)
{
    if (s.image.kind != ImageKind::Hex)
        return false;
    const bool notHex = Any(s.image.text, [](char c) { return !std::isxdigit(static_cast<unsigned char>(c)); });
    return notHex || s.image.text.size() != static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 2;
}

bool Long(const quorlscript::OptText& t)
{
    return t && t->size() >= 200;
}

// Five captures or more with no time between them.
bool Burst(const Scenario& s)
{
    return std::count_if(s.captureSwipes.begin(), s.captureSwipes.end(), [](const Swipe& w) { return w.delay == 0; }) >=
           5;
}

// More devices than an enumeration takes (256), or fewer than none.
bool CountOutOfRange(const std::optional<std::int32_t>& count)
{
    return count && (*count < 0 || *count > 256);
}

int LongestHang(const Scenario& s)
{
    return *std::max_element(s.faults.hangMs.begin(), s.faults.hangMs.end());
}

// With a character beyond the Basic Multilingual Plane (a four-byte sequence).
bool Astral(const quorlscript::OptText& t)
{
    return t && Any(*t, [](char c) { return static_cast<unsigned char>(c) >= 0xF0; });
}

bool NonAscii(const quorlscript::OptText& t)
{
    return t && Any(*t, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Things a seed set must cover, each seen in the parsed scenario.
template <class T> using Features = std::vector<std::pair<std::string, std::function<bool(const T&)>>>;

const Features<Scenario>& ScenarioFeatures()
{
    using M = quorl::CtrlId;
    using D = const quorlscript::Device&;
    using T = const quorlscript::OptText&;
    static const Features<Scenario> features = {
        {"four devices", [](const Scenario& s) { return s.devices.size() == 4; }},
        {"negative device code", [](const Scenario& s) { return Any(s.devices, [](D d) { return d.code < 0; }); }},
        {"null device name", [](const Scenario& s) { return Any(s.devices, [](D d) { return !d.name; }); }},
        {"empty device name", [](const Scenario& s) { return Any(s.devices, [](D d) { return d.name == ""; }); }},
        {"long device name", [](const Scenario& s) { return Any(s.devices, [](D d) { return Long(d.name); }); }},
        {"non-ASCII device name",
         [](const Scenario& s) { return Any(s.devices, [](D d) { return NonAscii(d.name); }); }},
        {"device count out of range", [](const Scenario& s) { return CountOutOfRange(s.deviceCount); }},
        {"device count 0", [](const Scenario& s) { return s.deviceCount == 0; }},
        {"failing OpenDeviceEx", [](const Scenario& s) { return s.Result(M::OpenDeviceEx) != 0; }},
        {"failing AutoSelectDevice", [](const Scenario& s) { return s.Result(M::AutoSelectDevice) < 0; }},
        {"failing StartGetTemplate", [](const Scenario& s) { return s.Result(M::StartGetTemplate) < 0; }},
        {"failing StartGetFeature", [](const Scenario& s) { return s.Result(M::StartGetFeature) < 0; }},
        {"failing InitDevice", [](const Scenario& s) { return s.Result(M::InitDevice) < 0; }},
        {"null serial", [](const Scenario& s) { return !s.serial; }},
        {"non-ASCII device id", [](const Scenario& s) { return NonAscii(s.deviceId); }},
        {"pid and vid", [](const Scenario& s) { return s.pid != 0x5678 && s.vid != 0x1234; }},
        {"device code", [](const Scenario& s) { return s.deviceCode.has_value(); }},
        {"no sensors", [](const Scenario& s) { return s.sensorCount <= 0; }},
        {"query value", [](const Scenario& s) { return s.queryValue != 0; }},
        {"negative score", [](const Scenario& s) { return s.score < 0; }},
        {"score unmatched", [](const Scenario& s) { return s.scoreUnmatched.has_value(); }},
        {"null template", [](const Scenario& s) { return Any(s.templateTexts, [](T t) { return !t; }); }},
        {"empty feature", [](const Scenario& s) { return Any(s.featureTexts, [](T t) { return t == ""; }); }},
        {"astral template", [](const Scenario& s) { return Any(s.templateTexts, [](T t) { return Astral(t); }); }},
        {"three features", [](const Scenario& s) { return s.featureTexts.size() == 3; }},
        {"burst", Burst},
        {"ready delay 0", [](const Scenario& s) { return s.readyDelay == 0; }},
        {"hang", [](const Scenario& s) { return Any(s.faults.hangMs, [](int ms) { return ms > 0; }); }},
        {"ready first", [](const Scenario& s) { return s.faults.readyFirst; }},
        {"events on another thread", [](const Scenario& s) { return s.faults.eventsOnOwnThread; }},
        {"leaked object", [](const Scenario& s) { return s.faults.leakObject; }},
        {"no events", [](const Scenario& s) { return s.noEvents; }},
        {"advise fails", [](const Scenario& s) { return s.adviseFails; }},
        {"create fails", [](const Scenario& s) { return s.createFails; }},
        {"stray events", [](const Scenario& s) { return !s.script.empty(); }},
        {"stray events sped up", [](const Scenario& s) { return s.speed > 1; }},
    };
    return features;
}

const Features<Swipe>& SwipeFeatures()
{
    static const Features<Swipe> features = {
        {"generated image", [](const Swipe& w) { return w.image.kind == ImageKind::Generated && w.width != 256; }},
        {"filled image", [](const Swipe& w) { return w.image.kind == ImageKind::Fill; }},
        {"exact hex image", [](const Swipe& w) { return w.image.kind == ImageKind::Hex && !MalformedHex(w); }},
        {"malformed hex image", MalformedHex},
        {"empty hex image", [](const Swipe& w) { return w.image.kind == ImageKind::Hex && w.image.text.empty(); }},
        {"null image", [](const Swipe& w) { return w.image.kind == ImageKind::Null; }},
        {"side out of range", [](const Swipe& w) { return std::min(w.width, w.height) <= 0 || w.width == 32767; }},
        {"length given", [](const Swipe& w) { return w.length.has_value(); }},
        {"huge image", Huge},
        {"edge step", [](const Swipe& w) { return w.step == -1 || w.step == 32767; }},
        {"quality", [](const Swipe& w) { return w.quality != 0; }},
    };
    return features;
}

TEST(SessionPlan, SameSeedSamePlanOtherSeedOtherPlan)
{
    for (Program program : kPrograms)
    {
        const Plan plan = MakePlan(program, 77);
        const Plan again = MakePlan(program, 77);
        EXPECT_EQ(again.scenario, plan.scenario);
        EXPECT_EQ(again.actions, plan.actions);
        EXPECT_NE(MakePlan(program, 78).scenario, plan.scenario);
        EXPECT_NE(FormatActions(MakePlan(program, 78).actions), FormatActions(plan.actions));
    }
    EXPECT_NE(MakePlan(Program::Test, 77).scenario, MakePlan(Program::Sample, 77).scenario);
}

// Written once from this code's plans: a platform whose integers, strings or library make
// another plan from the same seed fails here (native x86_64, i686 under qemu, mingw x64).
TEST(SessionPlan, FingerprintsOfSomeSeedsAreTheSameEverywhere)
{
    struct Golden
    {
        Program program;
        std::uint64_t seed;
        std::uint64_t fingerprint;
    };
    // Seeds whose plans take many paths: stray events, hangs, broken bytes, malformed and
    // huge images, Finger Data texts.
    const Golden goldens[] = {
        {Program::Sample, 0, 0x49346EFF19D955A6u},  {Program::Sample, 9, 0x0AC07AD7E46A48B7u},
        {Program::Sample, 88, 0x045107A97BA8953Du}, {Program::Sample, UINT64_MAX, 0x525ED57482B6174Bu},
        {Program::Test, 0, 0x7AE2BBFE7E3A3635u},    {Program::Test, 45, 0x945706067F595A88u},
        {Program::Test, 53, 0x4359F70AFDA7631Fu},   {Program::Test, 0x123456789ABCDEFu, 0x55F541303E7BDE4Bu},
    };
    for (const Golden& g : goldens)
        EXPECT_EQ(Fingerprint(MakePlan(g.program, g.seed)), g.fingerprint)
            << std::hex << ProgramName(g.program) << " seed 0x" << g.seed;
}

TEST(SessionPlanScenario, EverySeedParsesWithoutErrorAndKeepsItsBounds)
{
    for (Program program : kPrograms)
        for (std::uint64_t seed = 0; seed < kSeedCount; ++seed)
        {
            const Plan plan = MakePlan(program, seed);
            const Scenario scenario = Parse(plan);
            // The file is UTF-8 whatever bytes its texts hold.
            EXPECT_EQ(quorlscript::Utf16ToUtf8(quorlscript::Utf8ToUtf16(plan.scenario)), plan.scenario) << seed;
            // A crash in process takes the program with it: no session could go on.
            EXPECT_EQ(std::count(scenario.faults.crash.begin(), scenario.faults.crash.end(), true), 0) << seed;
            EXPECT_LE(LongestHang(scenario), PlanLimits{}.longestHangMs);
            const auto swipes = SwipesOf(scenario);
            EXPECT_LE(std::count_if(swipes.begin(), swipes.end(), Huge), 1) << seed;
        }
}

// Texts that are not UTF-8 are written so that the file is, and read back byte for byte.
TEST(SessionPlanScenario, QuotedTextsReadBackAsTheirBytes)
{
    // The bytes are picked by kind: 0xFF never occurs in UTF-8, 0xC3 is a lead byte followed by a
    // space instead of a continuation, and ED A0 80 is the three-byte form of the lone surrogate
    // U+D800. Then come a valid three-byte character, a quote, a backslash, a carriage return and
    // a valid four-byte character.
    const std::string text = "a\xFF\xC3 \xED\xA0\x80\xE4\xB8\xAD\"\\\r\xF0\x9F\x98\x80";
    const std::string quoted = QuoteText(text);
    EXPECT_EQ(quoted, R"("a\xFF\xC3 \u{D800}中\"\\\x0D😀")");
    const auto tokens = quorlscript::Tokenize(quoted);
    // The two ASSERT lines stop the test before a failed or empty result is dereferenced. One
    // token also shows that the space and the escaped quote did not end the text early.
    ASSERT_TRUE(tokens);
    ASSERT_EQ(tokens->size(), 1u);
    EXPECT_EQ(tokens->front().text, text);
}

TEST(SessionPlanScenario, SeedsCoverTheLanguage)
{
    std::map<std::string, int> seen;
    for (Program program : kPrograms)
        for (std::uint64_t seed = 0; seed < kSeedCount; ++seed)
        {
            const Scenario scenario = Parse(MakePlan(program, seed));
            for (const auto& [name, has] : ScenarioFeatures())
                seen[name] += has(scenario);
            for (const auto& [name, has] : SwipeFeatures())
                seen[name] += Any(SwipesOf(scenario), has);
        }
    for (const auto& [name, has] : ScenarioFeatures())
        EXPECT_GT(seen[name], 0) << name;
    for (const auto& [name, has] : SwipeFeatures())
        EXPECT_GT(seen[name], 0) << name;
    // Stray events in a minority of plans.
    EXPECT_LT(seen["stray events"], static_cast<int>(kSeedCount) / 2);
}

TEST(SessionPlanScenario, LimitsAreKept)
{
    const PlanLimits limits{.actions = 3, .longestHangMs = 5};
    for (std::uint64_t seed = 0; seed < kSeedCount; ++seed)
    {
        const Plan plan = MakePlan(Program::Test, seed, limits);
        const Scenario scenario = Parse(plan);
        EXPECT_LE(LongestHang(scenario), 5) << seed;
        EXPECT_LE(plan.actions.size(), 4u) << seed;
    }
    const Plan closing = MakePlan(Program::Sample, 5, {.actions = 0, .longestHangMs = 1});
    ASSERT_EQ(closing.actions.size(), 1u);
    EXPECT_EQ(closing.actions[0].verb, Verb::Close);
}

// Each program's actions: its own buttons and dialogs only, and one close at the end.
TEST(SessionPlanActions, FitTheirProgram)
{
    for (Program program : kPrograms)
        for (std::uint64_t seed = 0; seed < kSeedCount; ++seed)
        {
            const Plan plan = MakePlan(program, seed);
            const auto& all = ButtonsOf(program).all;
            ASSERT_FALSE(plan.actions.empty());
            EXPECT_LE(plan.actions.size(), static_cast<size_t>(PlanLimits{}.actions) + 1);
            EXPECT_EQ(plan.actions.back().verb, Verb::Close);
            EXPECT_NE(plan.actions.back().ending, Ending::Ok);
            for (size_t i = 0; i + 1 < plan.actions.size(); ++i)
            {
                const Action& a = plan.actions[i];
                SCOPED_TRACE(std::string(ProgramName(program)) + " seed " + std::to_string(seed) + " action " +
                             std::to_string(i));
                EXPECT_NE(a.verb, Verb::Close);
                if (a.verb == Verb::Click)
                {
                    EXPECT_NE(std::find(all.begin(), all.end(), a.number), all.end()) << a.number;
                }
                if (a.verb == Verb::Wait)
                {
                    EXPECT_TRUE(a.number >= 0 && a.number <= 2000) << a.number;
                }
                if (program == Program::Sample)
                {
                    EXPECT_TRUE(a.verb != Verb::FingerData && a.verb != Verb::About);
                }
                else
                {
                    EXPECT_NE(a.verb, Verb::SensorText);
                }
                // What the operator types into the ANSI program: code page 936 holds it.
                if (program == Program::Test)
                {
                    EXPECT_TRUE(InCp936Alphabet(a.text)) << a.text;
                }
            }
        }
}

TEST(SessionPlanActions, SeedsCoverEveryActionAndEnding)
{
    for (Program program : kPrograms)
    {
        std::set<int> clicked;
        std::set<Verb> verbs;
        std::set<std::pair<Verb, Ending>> endings;
        std::set<bool> kept;
        int saveOn = 0, opened = 0, closedAfterStart = 0;
        const ProgramButtons& buttons = ButtonsOf(program);
        for (std::uint64_t seed = 0; seed < kSeedCount; ++seed)
        {
            const auto actions = MakePlan(program, seed).actions;
            int saveClicks = 0;
            for (const Action& a : actions)
            {
                verbs.insert(a.verb);
                if (a.verb == Verb::Click)
                    clicked.insert(a.number);
                if (a.verb == Verb::FingerData || a.verb == Verb::Close)
                    endings.insert({a.verb, a.ending});
                if (a.verb == Verb::FingerData)
                    kept.insert(a.keep);
                saveClicks += a.verb == Verb::CheckSave;
            }
            saveOn += saveClicks % 2;
            const auto open = std::find_if(actions.begin(), actions.end(), [&](const Action& a) {
                return a.verb == Verb::Click && (a.number == buttons.open || a.number == buttons.openSensor);
            });
            opened += open != actions.end() && open - actions.begin() < 6;
            const Action& beforeClose = actions.size() > 1 ? actions[actions.size() - 2] : actions.back();
            const int id = beforeClose.number;
            const bool start = id == buttons.startTemplate || id == buttons.startFeature;
            closedAfterStart += beforeClose.verb == Verb::Click && start;
        }
        SCOPED_TRACE(ProgramName(program));
        EXPECT_EQ(clicked, std::set<int>(buttons.all.begin(), buttons.all.end()));
        const std::set<Verb> expected =
            program == Program::Sample
                ? std::set<Verb>{Verb::Click,      Verb::CheckSave, Verb::SensorText,
                                 Verb::SelectLine, Verb::Wait,      Verb::Close}
                : std::set<Verb>{Verb::Click, Verb::CheckSave, Verb::SelectLine, Verb::FingerData,
                                 Verb::About, Verb::Wait,      Verb::Close};
        EXPECT_EQ(verbs, expected);
        for (Ending ending : {Ending::CancelButton, Ending::Escape, Ending::CloseBox})
            EXPECT_TRUE(endings.count({Verb::Close, ending})) << static_cast<int>(ending);
        if (program == Program::Test)
        {
            for (Ending ending : {Ending::Ok, Ending::CancelButton, Ending::Escape, Ending::CloseBox})
                EXPECT_TRUE(endings.count({Verb::FingerData, ending})) << static_cast<int>(ending);
            EXPECT_EQ(kept, (std::set<bool>{false, true}));
        }
        // Sessions that mean something: a reader opened early in most, images saved in a good share.
        EXPECT_GT(opened, static_cast<int>(kSeedCount) * 7 / 10);
        EXPECT_GT(saveOn, static_cast<int>(kSeedCount) * 3 / 10);
        EXPECT_GT(closedAfterStart, static_cast<int>(kSeedCount) / 10);
    }
}

TEST(SessionPlanActionsFile, RoundTripsEveryPlan)
{
    for (Program program : kPrograms)
        for (std::uint64_t seed = 0; seed < kSeedCount; ++seed)
        {
            const auto actions = MakePlan(program, seed).actions;
            EXPECT_EQ(ParseActions(FormatActions(actions)), actions) << ProgramName(program) << " seed " << seed;
        }
}

TEST(SessionPlanActionsFile, EachVerbHasItsLine)
{
    struct Row
    {
        Action action;
        std::string line;
    };
    const Row rows[] = {
        {ActionOf(Verb::Click, 1002), "click 1002"},
        {ActionOf(Verb::CheckSave), "check_save"},
        {ActionOf(Verb::SensorText, "-1"), R"(sensor_text "-1")"},
        {ActionOf(Verb::SensorText, ""), R"(sensor_text "")"},
        {ActionOf(Verb::SelectLine, -1), "select_line -1"},
        {FingerDataKept(Ending::CancelButton), "finger_data cancel_button keep"},
        {FingerDataTyped(Ending::Escape, "keep"), R"(finger_data escape "keep")"},
        {FingerDataTyped(Ending::Ok, "文本\"\\\r\n="), R"(finger_data ok "文本\"\\\x0D\x0A=")"},
        {ActionOf(Verb::About), "about"},
        {ActionOf(Verb::Wait, 300), "wait 300"},
        {ActionOf(Verb::Close, Ending::CloseBox), "close close_box"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(FormatActions({row.action}), row.line + "\n");
        // Each line but the closing one needs a close after it.
        const auto parsed = ParseActions(row.action.verb == Verb::Close ? row.line : row.line + "\nclose escape\n");
        ASSERT_FALSE(parsed.empty()) << row.line;
        EXPECT_EQ(parsed.front(), row.action) << row.line;
    }
    // Comments, blank lines, CRLF line ends and the escapes of the scenario language are read.
    EXPECT_EQ(ParseActions("# seed 5\n\n  sensor_text \"\\u{4E2D}\\r\\n\\t\\x41\"\r\nclose escape"),
              (std::vector<Action>{ActionOf(Verb::SensorText, "中\r\n\tA"), ActionOf(Verb::Close, Ending::Escape)}));
}

TEST(SessionPlanActionsFile, ErrorsNameTheirLine)
{
    struct Row
    {
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"clik 1002\nclose escape", "line 1: unknown action clik"},
        {"\"click\" 1002\nclose escape", "line 1: unknown action click"},
        {"wait 1\nclick\nclose escape", "line 2: click wants a number"},
        {"check_save 1\nclose escape", "line 1: too many values for check_save"},
        {"# note\n\nwait 3 4\nclose escape", "line 3: too many values for wait"},
        {"click 10x2\nclose escape", "line 1: bad number 10x2"},
        {"click 99999999999\nclose escape", "line 1: bad number 99999999999"},
        {"click \"12\"\nclose escape", "line 1: bad number 12"},
        {"wait -1\nclose escape", "line 1: bad number -1"},
        {"sensor_text 12\nclose escape", "line 1: not a quoted text: 12"},
        {"sensor_text \"a\\qb\"\nclose escape", "line 1: unknown escape \\q"},
        {"sensor_text \"\\u{110000}\"\nclose escape", "line 1: bad \\u escape"},
        {"sensor_text \"abc\nclose escape", "line 1: unterminated string"},
        {"finger_data ok\nclose escape", "line 1: finger_data wants keep or a quoted text"},
        {"finger_data maybe keep\nclose escape", "line 1: unknown ending maybe"},
        {"finger_data ok keep \"x\"\nclose escape", "line 1: too many values for finger_data"},
        {"close ok", "line 1: close wants cancel_button, escape or close_box, not ok"},
        {"close", "line 1: close wants an ending"},
        {"close escape\nwait 1", "line 2: an action after close"},
        {"wait 1\n", "line 2: the actions end without close"},
        {"", "line 1: the actions end without close"},
    };
    for (const Row& row : rows)
    {
        try
        {
            ParseActions(row.text);
            ADD_FAILURE() << "accepted: " << row.text;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), row.message) << row.text;
        }
    }
}

} // namespace

#pragma once
// What the simulated reader reports and fires: the built-in default, overridden line by
// line by a scenario file (see README.md for the format).
#include "component/QuorlMethods.h"
#include "quorlscript/KeyValues.h"
#include "quorlscript/Parsed.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorlscript
{

// UTF-8 text; no value stands for a null BSTR ("leave the out-parameter unset").
using OptText = std::optional<std::string>;

// The version of the language that this code reads and the recorder writes (`version <n>`).
// A file without a version line is read as version 1.
inline constexpr int32_t kScriptVersion = 1;

enum class ImageKind
{
    Generated,
    Hex,
    Fill,
    Null
};

struct ImageSpec
{
    ImageKind kind = ImageKind::Generated;
    uint32_t seed = 0; // Generated
    std::string text;  // Hex: sent as it is
    uint8_t fill = 0;  // Fill

    friend bool operator==(const ImageSpec&, const ImageSpec&) = default;
};

// One OnSwipeImage event. Sizes, step and quality hold the 16-bit values sent, sign-extended.
struct Swipe
{
    int32_t step = 0;
    int32_t quality = 0;
    int32_t width = 256;
    int32_t height = 360;
    std::optional<int32_t> length; // none: the text's length in characters
    int32_t delay = 150;           // ms before the event
    ImageSpec image;

    friend bool operator==(const Swipe&, const Swipe&) = default;
};

struct Device
{
    int32_t code = 0;
    OptText name;
};

// The ordered script of a recorded session: every call the program made with what it
// answered, and every event fired to the program with its delay.

// An input argument of a call: a number (sent as 16 or 32 bits) or a text.
using CallInput = std::variant<int32_t, OptText>;

struct ScriptCall
{
    std::string method;
    std::vector<CallInput> inputs; // in the order the method declares them
    bool inEvent = false;          // made while an event was being handled
    int32_t status = 0;            // what the call returned
    // The out-value (result code, number, count or score); none: left unset.
    std::optional<int32_t> value;
    // The out-text; none: left unset; a null OptText: a null string.
    std::optional<OptText> text;
    std::vector<int32_t> codes; // EnumDevices: the codes written into the caller's array

    // The call as the journal writes it: the method, then its inputs.
    std::string JournalLine() const;

    friend bool operator==(const ScriptCall&, const ScriptCall&) = default;
};

enum class EventKind
{
    Swipe,
    TemplateReady,
    FeatureReady
};

struct ScriptEvent
{
    EventKind kind = EventKind::Swipe;
    int32_t delay = 0;               // ms after the previous entry has been done with
    Swipe swipe;                     // Swipe: its image and numbers (swipe.delay unused)
    OptText text;                    // TemplateReady / FeatureReady
    std::array<int32_t, 4> params{}; // the ready events' four numbers

    // The journal's line for the event ("Fire OnSwipeImage 1 0").
    std::string JournalLine() const;

    friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

using ScriptEntry = std::variant<ScriptCall, ScriptEvent>;

// IQuorlCtrl's methods; a scenario sets the result code of those the method table marks Coded.
using Method = quorl::CtrlId;

// Misbehaviour on purpose, for testing what checks a component: nothing a sound reader does.
struct Faults
{
    // By Method: how many ms the call blocks after its journal line (0: it does not).
    std::array<int32_t, quorl::kCtrlMethodCount> hangMs{};
    // By Method: the call writes through a null pointer after its journal line.
    std::array<bool, quorl::kCtrlMethodCount> crash{};
    bool eventsOnOwnThread = false; // fired from a thread of the object's, not the creating one
    bool readyFirst = false;        // an enrolment's (capture's) ready event before its swipes
    bool leakObject = false;        // the object holds a reference to itself: never destroyed

    friend bool operator==(const Faults&, const Faults&) = default;
};

struct Scenario
{
    std::vector<Device> devices;
    std::optional<int32_t> deviceCount;                     // none: the number of devices
    std::array<int32_t, quorl::kCtrlMethodCount> results{}; // by Method
    OptText serial;
    OptText deviceId;
    int32_t pid = 0;
    int32_t vid = 0;
    std::optional<int32_t> deviceCode; // none: the selected (or first) device's code
    int32_t sensorCount = 0;
    int32_t queryValue = 0;
    int32_t score = 0;
    // MatchTemplate's answer when the template is none of templateTexts or the feature none
    // of featureTexts; none: `score` whatever the texts.
    std::optional<int32_t> scoreUnmatched;
    // The n-th enrolment (capture) delivers the n-th text, the last one after that; never empty.
    std::vector<OptText> templateTexts;
    std::vector<OptText> featureTexts;
    std::vector<Swipe> enrolSwipes;   // StartGetTemplate
    std::vector<Swipe> captureSwipes; // StartGetFeature
    int32_t readyDelay = 150;
    bool createFails = false;
    bool noEvents = false;
    bool noDispatch = false; // QueryInterface(IDispatch) refused, though IQuorlCtrl is dual
    bool adviseFails = false;
    // The file says it means its errors: the reader ignores the lines it cannot apply
    // instead of refusing to create the object.
    bool lenient = false;
    Faults faults;
    // A recording: followed in order instead of the lists above (see README.md).
    std::vector<ScriptEntry> script;
    int32_t speed = 1; // the script's delays are divided by this

    int32_t Result(Method m) const { return results[static_cast<size_t>(m)]; }
    // The text of the ready event of enrolment (capture) number `index`, counted from 0.
    const OptText& ReadyText(bool enrolment, size_t index) const
    {
        const auto& texts = enrolment ? templateTexts : featureTexts;
        return texts[index < texts.size() ? index : texts.size() - 1];
    }
};

struct ScenarioError
{
    int line = 0; // from 1; 0: the file as a whole
    std::string message;
};

// A larger file is not read.
inline constexpr size_t kMaxScenarioBytes = size_t{64} << 20;
// The error of a file that cannot be read (or is larger), as line 0.
inline constexpr std::string_view kCannotRead = "cannot read the file";

// An error as every tool tells it: "<file>: line <n>: <message>" ("<file>: <message>" for
// line 0), on one line (line breaks in a quoted value are written \r and \n).
std::string ErrorText(std::string_view file, const ScenarioError& error);

// The keys of a `swipe` line (and of a recorded OnSwipeImage event), each taken by ApplySwipeKey.
inline constexpr std::string_view kSwipeKeys[] = {"step", "quality", "width", "height", "length", "delay", "image"};

// Applies one key=value pair of a `swipe` line (or of a recorded OnSwipeImage event).
Parsed<> ApplySwipeKey(const KeyValue& pair, Swipe& swipe);

Scenario DefaultScenario();
// The default scenario with the file's lines applied; a line that cannot be applied is
// reported in errors and ignored. The version line comes first (after nothing but comments
// and blank lines) or not at all; one elsewhere is an error. A file of a newer version than
// kScriptVersion is refused as a whole: its version line is reported and the default
// scenario is used.
Scenario ParseScenario(std::string_view text, std::vector<ScenarioError>& errors);

} // namespace quorlscript

#pragma once
// A random session of a reader program, made from a seed: a simulated-reader scenario with
// faults, and the operator's actions in order. The same seed gives the same plan on every
// platform (the generator draws from its own generator, never from the standard library's
// distributions), so a session found failing is replayed from its seed alone; the plan's two
// files (scenario, actions) replay it as well.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sessions
{

enum class Program : std::uint8_t
{
    Sample,
    Test
};

// What the operator does. The runner executes one action at a time and checks the program
// after each.
enum class Verb : std::uint8_t
{
    Click,      // a button of the main dialog: `number` is its control id
    CheckSave,  // the save-images check box clicked (it toggles)
    SensorText, // sample only: the sensor-index edit's text replaced by `text`
    SelectLine, // the device list's line `number` selected (-1: no line; past the end: as a click there)
    FingerData, // TestVemraQuorl only: the open Finger Data dialog, its edit set to `text` unless `keep`,
                // then ended by `ending`; nothing when none is open
    About,      // TestVemraQuorl only: the About box opened from the window menu, then closed
    Wait,       // `number` ms pass with no action (events arrive, a message box stays up)
    Close,      // the main window ended by `ending`; always the last action
};

// How a dialog is ended.
enum class Ending : std::uint8_t
{
    Ok,
    CancelButton,
    Escape,
    CloseBox
};

struct Action
{
    Verb verb = Verb::Wait;
    int number = 0;
    std::string text; // UTF-8
    bool keep = false;
    Ending ending = Ending::Ok;

    bool operator==(const Action&) const = default;
};

struct Plan
{
    Program program = Program::Sample;
    std::uint64_t seed = 0;
    std::string scenario; // the simulated reader's scenario file, UTF-8
    std::vector<Action> actions;
};

// How big a plan may get.
struct PlanLimits
{
    int actions = 40;         // actions before the closing one
    int longestHangMs = 1500; // the longest `hang` a scenario gets
};

Plan MakePlan(Program program, std::uint64_t seed, const PlanLimits& limits = {});

// The actions file: one action per line (see the README of tests/sessions), read strictly:
// a line that is not an action is an error naming its line number.
std::string FormatActions(const std::vector<Action>& actions);
std::vector<Action> ParseActions(std::string_view text); // throws std::invalid_argument

std::string_view ProgramName(Program program); // "sample" or "test"

} // namespace sessions

#pragma once
// What the demo driver does in one reader program: the buttons it clicks in turn, the log
// text that says each step is done, and the controls it watches.
#include <span>
#include <string_view>

namespace demo
{

struct TourStep
{
    int button;
    std::wstring_view done;       // a part of the log text once the step has finished
    bool showsFingerData = false; // the step ends in a Finger Data dialog, cancelled here
};

struct Tour
{
    std::wstring_view name; // as given on the command line
    int log;
    int preview;
    std::span<const TourStep> steps;
};

extern const Tour kSampleTour;
extern const Tour kTestTour;

} // namespace demo

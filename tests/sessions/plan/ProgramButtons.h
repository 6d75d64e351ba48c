#pragma once
// The buttons of each program's main dialog that a plan clicks, by what they do. The save
// check box is an action of its own (CheckSave); IDCANCEL ends the dialog (Close).
#include <span>

#include "tests/sessions/plan/Plan.h"

namespace sessions
{

struct ProgramButtons
{
    int open; // opens the reader the component picks
    int closeDevice;
    int startTemplate;
    int stopTemplate;
    int startFeature;
    int stopFeature;
    int compare;
    int selectModel;          // sample only (0 in TestVemraQuorl): opens the listed reader's component
    int openSensor;           // sample only: opens the sensor the edit names
    std::span<const int> all; // every button above, in control-id order
};

// Each from its program's resource header (SampleButtons.cpp, TestButtons.cpp).
extern const ProgramButtons kSampleButtons;
extern const ProgramButtons kTestButtons;

inline const ProgramButtons& ButtonsOf(Program program)
{
    return program == Program::Sample ? kSampleButtons : kTestButtons;
}

} // namespace sessions

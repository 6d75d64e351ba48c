#pragma once
// What the runner needs to know about each reader program it drives: its file, the controls
// of its main dialog, how it saves images, and which of its dialogs an action may meet.
#include "tests/harness/ExpectedBmp.h"
#include "tests/sessions/plan/Plan.h"

#include <string>
#include <string_view>

namespace sessions
{

// TestVemraQuorl's Finger Data dialog: the edit that shows the text.
constexpr int kFingerDataEdit = 1011;

struct ProgramFacts
{
    Program program;
    std::wstring exePath;                // Windows path of the i686 program
    int log;                             // the message log (an edit)
    int devices;                         // the reader list
    int saveImages;                      // the save-images check box
    int sensorIndex;                     // the sensor-index edit; 0: none
    harness::BmpVariant variant;         // how its saved images are made
    std::size_t imageBuffer;             // the pixel bytes its BMP buffer holds: larger images are not saved
    std::wstring_view fingerDataCaption; // empty: it has no Finger Data dialog
    std::wstring_view aboutCaption;      // empty: it has no About box
    unsigned aboutCommand;               // the window-menu command that opens it
};

const ProgramFacts& FactsOf(Program program);

} // namespace sessions

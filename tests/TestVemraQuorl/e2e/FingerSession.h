#pragma once
// Enrolments and captures of TestVemraQuorl as the operator sees them: the log lines up to
// the ready line, then the Finger Data dialog that shows the new text, which the operator
// closes before going on.
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/DialogWindow.h"

#include <string>
#include <string_view>
#include <vector>

namespace testvemraquorl_e2e
{

inline constexpr std::wstring_view kFingerDataCaption = L"Finger Data";
constexpr int kFingerDataEdit = 1011;

const std::string kTemplateStart = kSeparator + "Please swipe your finger at last three times!\r\n";
const std::string kFeatureStart = kSeparator + "Please swipe your finger...\r\n";
const std::string kTemplateReady = "Reg Template Successfully!\r\n" + kSeparator;
const std::string kFeatureReady = "Got a feature Successfully to verify\r\n" + kSeparator;

std::string SwipeLine(int step, std::string_view quality);

// What an enrolment or capture logged up to the moment the Finger Data dialog that followed
// its ready event opened, and that dialog.
struct ReadyText
{
    std::string log;
    harness::DialogWindow dialog;
};

// Presses a start button (enrolment or capture) and waits for the Finger Data dialog of its
// ready event.
ReadyText Collect(TestRun& run, int startButton);
inline ReadyText Enrol(TestRun& run)
{
    return Collect(run, id::RegFinger);
}
inline ReadyText Capture(TestRun& run)
{
    return Collect(run, id::VerifyFinger);
}
// The Finger Data dialogs open now.
std::vector<HWND> OpenFingerData(TestRun& run);
// Waits for a Finger Data dialog that is not among `before`.
harness::DialogWindow WaitForNewFingerData(TestRun& run, const std::vector<HWND>& before);

// Closes a Finger Data dialog with OK or Cancel and waits until it is gone: the main dialog's
// handler has then taken its text back.
void CloseFingerData(const harness::DialogWindow& dialog, int button);
// The ways an operator cancels a Finger Data dialog: each ends it with IDCANCEL.
enum class Cancelling
{
    CancelButton,
    Escape,   // in the edit box, which hands it to the dialog
    CloseBox, // the window menu's Close, as the caption's close box sends it
};
// Cancels a Finger Data dialog that way and waits until it is gone, as CloseFingerData does.
void CancelFingerData(const harness::DialogWindow& dialog, Cancelling way);
// Enrols or captures and cancels the dialog; returns the log as Collect does.
std::string EnrolAndCancel(TestRun& run);
std::string CaptureAndCancel(TestRun& run);

// A text double-quoted with \\ \" \r \n escaped: as the reader's journal writes it and a
// scenario reads it.
std::string Quoted(std::string_view utf8);
// The component call a comparison makes with these texts, as the journal writes it.
std::string MatchCall(std::string_view templateUtf8, std::string_view featureUtf8);

} // namespace testvemraquorl_e2e

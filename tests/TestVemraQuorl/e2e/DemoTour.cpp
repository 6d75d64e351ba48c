// test_demo_tour <TestVemraQuorl exe> [screenshot path]: starts TestVemraQuorl against the
// simulated reader's default scenario, opens a reader automatically, enrols, captures and
// compares (closing each Finger Data dialog), then leaves the program running for a
// screenshot and prints its process id.
#include "tests/harness/DemoMain.h"

namespace {

constexpr int kAutoOpen = 1002, kRegFinger = 1004, kVerifyFinger = 1006, kLog = 1009, kPreview = 1010,
              kVerify = 1011;

// Clicks a button, waits for the log line that says the step is done and, after a template
// or a feature, cancels the Finger Data dialog that shows it.
void Step(harness::ProgramUnderTest& program, int button, const wchar_t* done, bool showsData = false)
{
    program.Click(button);
    program.WaitForText(kLog, done, 30000);
    if (!showsData)
        return;
    const harness::DialogWindow data = program.WaitForDialog(L"Finger Data", 30000);
    data.Click(IDCANCEL);
    data.WaitUntilClosed();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    return harness::DemoMain(argc, argv, "test_demo_tour", [](harness::ProgramUnderTest& program) {
        Step(program, kAutoOpen, L"Device info:");
        Step(program, kRegFinger, L"Reg Template Successfully!", true);
        Step(program, kVerifyFinger, L"Got a feature Successfully to verify", true);
        Step(program, kVerify, L"time Spend:");
        harness::WaitUntil([&] { return program.ImageHandle(kPreview) != 0; }, "the preview");
    });
}

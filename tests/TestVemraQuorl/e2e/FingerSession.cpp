#include "tests/TestVemraQuorl/e2e/FingerSession.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Poll.h"

#include <algorithm>
#include <vector>

namespace testvemraquorl_e2e
{

namespace
{

void WaitUntilGone(const harness::DialogWindow& dialog)
{
    // Destroyed only once its modal run has returned to the handler that opened it.
    harness::WaitUntil([&] { return !::IsWindow(dialog.Handle()); }, "the Finger Data dialog to end");
}

} // namespace

std::string SwipeLine(int step, std::string_view quality)
{
    return "Swipe info,step:" + std::to_string(step) + ",img quality:" + std::string(quality) + "\r\n";
}

std::vector<HWND> OpenFingerData(TestRun& run)
{
    std::vector<HWND> handles;
    for (const harness::DialogWindow& dialog : run.Program().FindDialogsByCaption(kFingerDataCaption))
        handles.push_back(dialog.Handle());
    return handles;
}

harness::DialogWindow WaitForNewFingerData(TestRun& run, const std::vector<HWND>& before)
{
    HWND found = nullptr;
    harness::WaitUntil(
        [&] {
            // No early exit: with several new dialogs, the last one listed wins.
            for (HWND hwnd : OpenFingerData(run))
                if (std::find(before.begin(), before.end(), hwnd) == before.end())
                    found = hwnd;
            return found != nullptr;
        },
        "a new Finger Data dialog");
    return harness::DialogWindow(run.Program(), found);
}

ReadyText Collect(TestRun& run, int startButton)
{
    // Both snapshots must precede the click, or a quickly opened dialog would count as old and the
    // wait would never find it.
    const std::string mark = run.Log();
    const std::vector<HWND> before = OpenFingerData(run);
    run.Program().Click(startButton);
    harness::DialogWindow dialog = WaitForNewFingerData(run, before);
    return {run.LogSince(mark), dialog};
}

void CloseFingerData(const harness::DialogWindow& dialog, int button)
{
    dialog.Click(button);
    WaitUntilGone(dialog);
}

void CancelFingerData(const harness::DialogWindow& dialog, Cancelling way)
{
    switch (way)
    {
    case Cancelling::CancelButton:
        dialog.Click(IDCANCEL);
        break;
    // Posted, not sent: a sent key would bypass the message loop, where dialogs translate Escape.
    case Cancelling::Escape:
        ::PostMessageW(dialog.Control(kFingerDataEdit), WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case Cancelling::CloseBox:
        ::PostMessageW(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    WaitUntilGone(dialog);
}

std::string EnrolAndCancel(TestRun& run)
{
    ReadyText ready = Enrol(run);
    CloseFingerData(ready.dialog, IDCANCEL);
    // Read before the dialog was closed, so it lacks anything logged by the closing.
    return ready.log;
}

std::string CaptureAndCancel(TestRun& run)
{
    ReadyText ready = Capture(run);
    CloseFingerData(ready.dialog, IDCANCEL);
    return ready.log;
}

std::string Quoted(std::string_view utf8)
{
    std::string quoted = "\"";
    for (char c : utf8)
    {
        if (c == '\r')
            quoted += "\\r";
        else if (c == '\n')
            quoted += "\\n";
        else
        {
            // A quote or backslash gets a backslash in front: a"b becomes "a\"b". Bytes of
            // multi-byte UTF-8 characters never equal these ASCII codes and pass unchanged.
            if (c == '"' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string MatchCall(std::string_view templateUtf8, std::string_view featureUtf8)
{
    return "MatchTemplate " + Quoted(templateUtf8) + " " + Quoted(featureUtf8);
}

} // namespace testvemraquorl_e2e

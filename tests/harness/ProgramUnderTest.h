#pragma once
// One run of a dialog program under test: started with extra environment variables, driven
// through window messages from this process, and ended (terminated if need be) with its owner.
#include "tests/harness/DialogWindow.h"
#include "tests/harness/MessageBoxWindow.h"
#include "tests/harness/Poll.h"
#include "tests/harness/Screen.h"

#include "classlib/Handle.h"

#include <windows.h>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace harness
{

using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

class ProgramUnderTest
{
public:
    // outputPath: a file that receives the program's standard output and error; empty: inherited.
    ProgramUnderTest(const std::wstring& exePath, const Environment& extra, const std::wstring& arguments = {},
                     const std::wstring& outputPath = {});
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    ~ProgramUnderTest();

    DWORD Pid() const noexcept { return m_pid; }
    bool HasExited() const;
    // The program's exit code once it has ended (STILL_ACTIVE before).
    DWORD ExitCode() const;
    bool WaitForExit(DWORD timeoutMs = kDefaultTimeoutMs) const;
    // Ends the program politely (message boxes dismissed, other dialogs cancelled, then
    // IDCANCEL to the main dialog); true when it ended by itself within the timeout.
    // Terminates it otherwise.
    bool Close(DWORD timeoutMs = kDefaultTimeoutMs);
    // Leaves the program running past this object; returns its process id.
    DWORD Detach();

    // The main dialog: a top-level dialog of the process that is not a message box.
    // Waits until it is visible; FindDialog also returns it while still hidden.
    HWND Dialog();
    HWND FindDialog() const;
    DialogWindow MainDialog() { return DialogWindow(*this, Dialog()); }
    HWND Control(int id);

    // Another visible dialog of the program (not the main one, not a message box) by its
    // caption: an about box, an editor the main dialog opened. Tests check its Owner().
    std::optional<DialogWindow> FindDialogByCaption(std::wstring_view caption);
    // Every one with that caption (a program may open several at once).
    std::vector<DialogWindow> FindDialogsByCaption(std::wstring_view caption);
    DialogWindow WaitForDialog(std::wstring_view caption, DWORD timeoutMs = kDefaultTimeoutMs);

    // Runs a button's click handler: returns once the handler has returned, or once it
    // opens a message box (then Dismiss lets it go on) or another dialog.
    // timeoutMs: how long the handler may take (a long log put back takes its time).
    void Click(int id, DWORD timeoutMs = kDefaultTimeoutMs);
    // The same in another of the program's dialogs (DialogWindow::Click).
    void Click(HWND dialog, int id, DWORD timeoutMs = kDefaultTimeoutMs);
    // Only posts WM_COMMAND id to the dialog (for IDOK / IDCANCEL that end it).
    void PostCommand(int id);
    // A message sent to the dialog, answered before this returns.
    LRESULT SendToDialog(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    std::wstring Text(int id);
    void SetText(int id, const std::wstring& text);
    // Waits until the control's text contains part; returns the whole text.
    std::wstring WaitForText(int id, std::wstring_view part, DWORD timeoutMs = kDefaultTimeoutMs);

    std::vector<std::wstring> ListLines(int id);
    int ListSelection(int id);
    uintptr_t ListItemData(int id, int line);
    // Reads a value at an address inside the program (for item data that points there).
    template <class T> T Read(uintptr_t address) const
    {
        T value{};
        ReadBytes(address, &value, sizeof value);
        return value;
    }

    bool IsChecked(int id);
    void SetChecked(int id, bool checked);

    // The bitmap handle a static control shows (STM_GETIMAGE), as a number; 0 for none.
    uintptr_t ImageHandle(int id);
    // The control's pixels as they are on the screen.
    Pixels CaptureControl(int id);

    std::optional<MessageBoxWindow> FindMessageBox() const { return harness::FindMessageBox(m_pid); }
    MessageBoxWindow WaitForMessageBox(DWORD timeoutMs = kDefaultTimeoutMs) const;
    // Presses OK on the box and waits for the handler that showed it to return (or to
    // show the next box).
    void Dismiss(const MessageBoxWindow& box);

private:
    // A cross-process WM_COMMAND send in flight, and the dialogs and boxes open when it began.
    struct PendingClick
    {
        std::future<void> sent;
        std::vector<HWND> dialogsBefore;
    };

    void ReadBytes(uintptr_t address, void* out, size_t size) const;
    // True when every click handler has returned or has opened a message box or dialog
    // that is still open, or when the program ended.
    bool HandlersSettled();
    void AwaitHandlers(DWORD timeoutMs = kDefaultTimeoutMs);

    UniqueKernelHandle m_process;
    DWORD m_pid = 0;
    HWND m_dialog = nullptr;
    std::vector<PendingClick> m_clicks;
    bool m_detached = false;
};

} // namespace harness

#pragma once
// One dialog of the program under test, by handle: a dialog the main one opened (an about
// box, an editor with OK and Cancel) or the main dialog itself.
#include "tests/harness/MessageBoxWindow.h"
#include "tests/harness/Poll.h"

#include <windows.h>
#include <string>

namespace harness
{

class ProgramUnderTest;

class DialogWindow
{
public:
    DialogWindow(ProgramUnderTest& program, HWND hwnd) noexcept : m_program(&program), m_hwnd(hwnd) {}

    HWND Handle() const noexcept { return m_hwnd; }
    // The window that owns it; a modal dialog's owner is disabled while it runs.
    HWND Owner() const;
    std::wstring Caption() const;
    // Still visible: a dialog that has ended is hidden at once and destroyed a little later.
    bool IsOpen() const;
    bool IsEnabled() const;

    HWND Control(int id) const;
    std::wstring Text(int id) const;
    // The control's text as the program's ANSI bytes (see GetTextBytes).
    std::string TextBytes(int id) const;
    void SetText(int id, const std::wstring& text) const;
    void SetTextBytes(int id, const std::string& bytes) const;
    // As ProgramUnderTest::Click: returns when the handler has returned or has opened a
    // message box or another dialog.
    void Click(int id, DWORD timeoutMs = kDefaultTimeoutMs) const;

    // The message box this dialog raised; a box owned by any other window is an error.
    MessageBoxWindow WaitForMessageBox(DWORD timeoutMs = kDefaultTimeoutMs) const;
    void WaitUntilClosed(DWORD timeoutMs = kDefaultTimeoutMs) const;

private:
    ProgramUnderTest* m_program;
    HWND m_hwnd;
};

} // namespace harness

#include "tests/harness/DialogWindow.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

namespace harness
{

namespace
{

// For error messages: the caption, or a note that the window is gone.
std::string Describe(HWND dialog)
{
    return ::IsWindow(dialog) ? "the dialog \"" + WideToUtf8(GetText(dialog)) + "\"" : "a dialog that has closed";
}

} // namespace

HWND DialogWindow::Owner() const
{
    return ::GetWindow(m_hwnd, GW_OWNER);
}

std::wstring DialogWindow::Caption() const
{
    return GetText(m_hwnd);
}

bool DialogWindow::IsOpen() const
{
    return ::IsWindow(m_hwnd) && ::IsWindowVisible(m_hwnd);
}

bool DialogWindow::IsEnabled() const
{
    return ::IsWindowEnabled(m_hwnd);
}

HWND DialogWindow::Control(int id) const
{
    HWND control = ::GetDlgItem(m_hwnd, id);
    if (!control)
        throw HarnessError(Describe(m_hwnd) + " has no control " + std::to_string(id));
    return control;
}

std::wstring DialogWindow::Text(int id) const
{
    return GetText(Control(id));
}

std::string DialogWindow::TextBytes(int id) const
{
    return GetTextBytes(Control(id));
}

void DialogWindow::SetText(int id, const std::wstring& text) const
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes an
    // id and not a window.
    harness::SetText(Control(id), text);
}

void DialogWindow::SetTextBytes(int id, const std::string& bytes) const
{
    harness::SetTextBytes(Control(id), bytes);
}

void DialogWindow::Click(int id, DWORD timeoutMs) const
{
    m_program->Click(m_hwnd, id, timeoutMs);
}

MessageBoxWindow DialogWindow::WaitForMessageBox(DWORD timeoutMs) const
{
    // The wait accepts a box from whichever window raised it; the owner is compared afterwards,
    // and a mismatch leaves the box open.
    const MessageBoxWindow box = m_program->WaitForMessageBox(timeoutMs);
    if (box.owner != m_hwnd)
        throw HarnessError("the message box \"" + WideToUtf8(box.text) + "\" is owned by another window than " +
                           Describe(m_hwnd));
    return box;
}

void DialogWindow::WaitUntilClosed(DWORD timeoutMs) const
{
    WaitUntil([&] { return !IsOpen(); }, "the dialog to close", timeoutMs);
}

} // namespace harness

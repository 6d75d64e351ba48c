#pragma once
// A reader program started and driven from another process by window messages alone.
#include "classlib/Handle.h"

#include <windows.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace demo
{

// Something the program did not do in time; the text says what was awaited.
struct DemoError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class DrivenProgram
{
public:
    // Starts the program; `log` identifies its main dialog (the dialog holding that control).
    DrivenProgram(const std::wstring& exePath, int log);
    DrivenProgram(const DrivenProgram&) = delete;
    DrivenProgram& operator=(const DrivenProgram&) = delete;
    // Terminates the program unless it was detached or has ended.
    ~DrivenProgram();

    DWORD Pid() const noexcept { return m_pid; }
    // Waits until the main dialog is visible.
    HWND MainDialog(DWORD timeoutMs);
    // Posts the button's click: the handler may open a dialog and wait in it.
    void Click(int button);
    void WaitForText(int control, std::wstring_view part, DWORD timeoutMs);
    // Another visible dialog of the program with that caption.
    HWND WaitForDialog(std::wstring_view caption, DWORD timeoutMs);
    void WaitUntilGone(HWND window, DWORD timeoutMs);
    // Waits until the static control shows a bitmap.
    void WaitForImage(int control, DWORD timeoutMs);
    // Closes the main dialog as its close box does; true when the program then ended.
    bool Close(DWORD timeoutMs);
    // Leaves the program running past this object.
    void Detach() noexcept { m_detached = true; }

private:
    UniqueKernelHandle m_process;
    DWORD m_pid = 0;
    int m_log;
    HWND m_dialog = nullptr;
    bool m_detached = false;
};

} // namespace demo

#include "tests/harness/ProgramUnderTest.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <algorithm>
#include <cwctype>

namespace harness
{

namespace
{

bool SameName(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(x) == std::towupper(y);
           });
}

// This process's environment with the extra variables replacing any of the same name,
// as a Unicode environment block.
std::wstring BuildEnvironment(const Environment& extra)
{
    std::wstring block;
    if (wchar_t* own = ::GetEnvironmentStringsW())
    {
        for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1)
        {
            const std::wstring_view text(entry);
            const auto name = text.substr(0, text.find(L'=', 1)); // "=C:" style names start with '='
            const bool replaced =
                std::any_of(extra.begin(), extra.end(), [&](const auto& v) { return SameName(v.first, name); });
            if (!replaced)
                block.append(text).push_back(L'\0');
        }
        ::FreeEnvironmentStringsW(own);
    }
    for (const auto& [name, value] : extra)
        block.append(name).append(L"=").append(value).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

} // namespace

ProgramUnderTest::ProgramUnderTest(const std::wstring& exePath, const Environment& extra, const std::wstring& arguments,
                                   const std::wstring& outputPath)
{
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    std::wstring environment = BuildEnvironment(extra);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    UniqueFileHandle output;
    if (!outputPath.empty())
    {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        output.reset(::CreateFileW(outputPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!output)
            throw HarnessError("cannot open " + WideToUtf8(outputPath));
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = output.get();
        startup.hStdError = output.get();
    }
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, output ? TRUE : FALSE,
                          CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &info))
        throw HarnessError("cannot start " + WideToUtf8(exePath) + ", error " + std::to_string(::GetLastError()));
    ::CloseHandle(info.hThread);
    m_process.reset(info.hProcess);
    m_pid = info.dwProcessId;
}

ProgramUnderTest::~ProgramUnderTest()
{
    if (!m_detached && !HasExited())
    {
        ::TerminateProcess(m_process.get(), 1);
        // TerminateProcess only starts the end of the process, so its exit is awaited for up to
        // five seconds.
        WaitForExit(5000);
    }
    // Pending sends return once the receiver is gone; the futures' destructors wait for them.
}

bool ProgramUnderTest::HasExited() const
{
    return ::WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0;
}

DWORD ProgramUnderTest::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(m_process.get(), &code);
    return code;
}

bool ProgramUnderTest::WaitForExit(DWORD timeoutMs) const
{
    return ::WaitForSingleObject(m_process.get(), timeoutMs) == WAIT_OBJECT_0;
}

// Returns true only when the program ended by itself within the timeout; otherwise it is
// terminated and the result is false.
bool ProgramUnderTest::Close(DWORD timeoutMs)
{
    // Message boxes get OK, other dialogs Cancel, newest first, until only the main one is left.
    const HWND main = m_dialog ? m_dialog : FindDialog();
    // The limit of eight rounds keeps a program that opens a new dialog for each one closed from
    // holding the loop forever.
    for (int i = 0; i < 8 && !HasExited(); ++i)
    {
        const std::vector<HWND> open = VisibleDialogs(m_pid);
        const auto top = std::find_if(open.begin(), open.end(), [&](HWND hwnd) { return hwnd != main; });
        if (top == open.end())
            break;
        const int command = ::GetDlgItem(*top, kMessageBoxTextId) ? IDOK : IDCANCEL;
        ::PostMessageW(*top, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        // The result is not needed: a dialog still open after two seconds is simply picked again
        // in the next round.
        PollUntil([&] { return !::IsWindow(*top) || !::IsWindowVisible(*top); }, 2000);
    }
    if (main)
        ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (WaitForExit(timeoutMs))
        return true;
    ::TerminateProcess(m_process.get(), 1);
    WaitForExit(5000);
    return false;
}

// From here on the destructor leaves the process running, so ending it is up to whoever takes the
// returned process id.
DWORD ProgramUnderTest::Detach()
{
    m_detached = true;
    return m_pid;
}

// The main dialog is the one that has no owner and is not a message box. It may still be hidden,
// so Dialog checks visibility separately.
HWND ProgramUnderTest::FindDialog() const
{
    for (HWND hwnd : TopLevelWindows(m_pid))
        if (IsDialogWindow(hwnd) && !::GetDlgItem(hwnd, kMessageBoxTextId) && !::GetWindow(hwnd, GW_OWNER))
            return hwnd;
    return nullptr;
}

HWND ProgramUnderTest::Dialog()
{
    // The remembered window is used while it exists; once it has been destroyed, the search starts
    // again.
    if (m_dialog && ::IsWindow(m_dialog))
        return m_dialog;
    WaitUntil(
        [&] {
            // Throwing from inside the condition ends the wait at once, instead of letting a dead
            // program use up the timeout.
            if (HasExited())
                throw HarnessError("the program ended before its dialog appeared");
            m_dialog = FindDialog();
            return m_dialog && ::IsWindowVisible(m_dialog);
        },
        "the main dialog");
    return m_dialog;
}

HWND ProgramUnderTest::Control(int id)
{
    HWND control = ::GetDlgItem(Dialog(), id);
    if (!control)
        throw HarnessError("the dialog has no control " + std::to_string(id));
    return control;
}

std::optional<DialogWindow> ProgramUnderTest::FindDialogByCaption(std::wstring_view caption)
{
    std::vector<DialogWindow> dialogs = FindDialogsByCaption(caption);
    if (dialogs.empty())
        return std::nullopt;
    return dialogs.front();
}

std::vector<DialogWindow> ProgramUnderTest::FindDialogsByCaption(std::wstring_view caption)
{
    HWND main = Dialog();
    std::vector<DialogWindow> dialogs;
    // Leaves out the main dialog and message boxes, so a caption they share with the wanted dialog
    // gives no false match.
    for (HWND hwnd : VisibleDialogs(m_pid))
        if (hwnd != main && !::GetDlgItem(hwnd, kMessageBoxTextId) && GetText(hwnd) == caption)
            dialogs.emplace_back(*this, hwnd);
    return dialogs;
}

DialogWindow ProgramUnderTest::WaitForDialog(std::wstring_view caption, DWORD timeoutMs)
{
    std::optional<DialogWindow> dialog;
    WaitUntil(
        [&] {
            if (HasExited())
                throw HarnessError("the program ended while waiting for the dialog \"" + WideToUtf8(caption) + "\"");
            return (dialog = FindDialogByCaption(caption)).has_value();
        },
        "the dialog \"" + WideToUtf8(caption) + "\"", timeoutMs);
    return *dialog;
}

void ProgramUnderTest::Click(int id, DWORD timeoutMs)
{
    Click(Dialog(), id, timeoutMs);
}

void ProgramUnderTest::Click(HWND dialog, int id, DWORD timeoutMs)
{
    HWND button = ::GetDlgItem(dialog, id);
    if (!button)
        throw HarnessError("no control " + std::to_string(id) + " to click");
    // Sent from a worker thread: the send completes exactly when the handler returns, which
    // a post followed by a WM_NULL barrier cannot promise (sent messages overtake posted ones).
    PendingClick click{{}, VisibleDialogs(m_pid)};
    // The dialogs open before the click were recorded first, so that a window the handler opens
    // counts as new. The lambda copies its values because the send can outlast this call.
    click.sent = std::async(std::launch::async, [dialog, button, id] {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                              SMTO_NORMAL, 120000, &result);
    });
    // The future has to be kept: the destructor of one from std::async blocks until its task ends,
    // which would hold this call for as long as the handler shows a message box.
    m_clicks.push_back(std::move(click));
    AwaitHandlers(timeoutMs);
}

// Returns without waiting for the handler and adds nothing to m_clicks, so AwaitHandlers does not
// wait for this command.
void ProgramUnderTest::PostCommand(int id)
{
    ::PostMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

LRESULT ProgramUnderTest::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendTo(Dialog(), message, wParam, lParam);
}

bool ProgramUnderTest::HandlersSettled()
{
    // Sends that have completed are dropped first; what remains are handlers still running or
    // waiting in a window.
    std::erase_if(m_clicks, [](const PendingClick& click) {
        return click.sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (m_clicks.empty() || HasExited())
        return true;
    // A handler that waits in a window it opened (a message box, a modal dialog) is settled
    // while that window is open; once it closes the handler runs on and is awaited again.
    const std::vector<HWND> open = VisibleDialogs(m_pid);
    // Each pending click needs a visible dialog missing from its own earlier list. With only the
    // main dialog open before the click and a message box beside it now, the box is new and the
    // click is settled.
    return std::all_of(m_clicks.begin(), m_clicks.end(), [&](const PendingClick& click) {
        return std::any_of(open.begin(), open.end(), [&](HWND hwnd) {
            return std::find(click.dialogsBefore.begin(), click.dialogsBefore.end(), hwnd) == click.dialogsBefore.end();
        });
    });
}

void ProgramUnderTest::AwaitHandlers(DWORD timeoutMs)
{
    WaitUntil([&] { return HandlersSettled(); }, "a click handler to return or show a message box", timeoutMs);
}

std::wstring ProgramUnderTest::Text(int id)
{
    return GetText(Control(id));
}

void ProgramUnderTest::SetText(int id, const std::wstring& text)
{
    harness::SetText(Control(id), text);
}

std::wstring ProgramUnderTest::WaitForText(int id, std::wstring_view part, DWORD timeoutMs)
{
    std::wstring text;
    WaitUntil(
        [&] {
            if (HasExited())
                throw HarnessError("the program ended while waiting for \"" + WideToUtf8(part) + "\"");
            text = Text(id);
            return text.find(part) != std::wstring::npos;
        },
        "the text \"" + WideToUtf8(part) + "\" in control " + std::to_string(id) + "; it holds:\n" +
            WideToUtf8(Text(id)),
        timeoutMs);
    return text;
}

std::vector<std::wstring> ProgramUnderTest::ListLines(int id)
{
    HWND list = Control(id);
    const auto count = SendTo(list, LB_GETCOUNT);
    std::vector<std::wstring> lines;
    for (LRESULT i = 0; i < count; ++i)
    {
        const auto length = SendTo(list, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // The extra character is room for the terminator that LB_GETTEXT writes. A line of three
        // characters gets a buffer of four, and the resize to the copied count brings it back to
        // three. An error, reported as a negative number, becomes an empty line.
        std::wstring line(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        const auto copied = SendTo(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
        line.resize(static_cast<size_t>(std::max<LRESULT>(copied, 0)));
        lines.push_back(std::move(line));
    }
    return lines;
}

// Gives LB_ERR, which is -1, when no line is selected.
int ProgramUnderTest::ListSelection(int id)
{
    return static_cast<int>(SendTo(Control(id), LB_GETCURSEL));
}

// If the data is a pointer, it is valid only in the other process; its target has to be fetched
// with ReadBytes.
uintptr_t ProgramUnderTest::ListItemData(int id, int line)
{
    return static_cast<uintptr_t>(SendTo(Control(id), LB_GETITEMDATA, static_cast<WPARAM>(line)));
}

void ProgramUnderTest::ReadBytes(uintptr_t address, void* out, size_t size) const
{
    SIZE_T got = 0;
    // A partial read counts as a failure too, so after a normal return the whole of `out` is
    // filled.
    if (!::ReadProcessMemory(m_process.get(), reinterpret_cast<LPCVOID>(address), out, size, &got) || got != size)
        throw HarnessError("cannot read the program's memory at " + std::to_string(address));
}

bool ProgramUnderTest::IsChecked(int id)
{
    // The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
    return SendTo(Control(id), BM_GETCHECK) == BST_CHECKED;
}

void ProgramUnderTest::SetChecked(int id, bool checked)
{
    // BM_CLICK toggles, so it is sent only when the state differs; otherwise it would undo the
    // wanted setting.
    if (IsChecked(id) != checked)
        SendTo(Control(id), BM_CLICK); // as the operator does: toggles it and notifies the dialog
    AwaitHandlers();
}

uintptr_t ProgramUnderTest::ImageHandle(int id)
{
    return static_cast<uintptr_t>(SendTo(Control(id), STM_GETIMAGE, IMAGE_BITMAP));
}

Pixels ProgramUnderTest::CaptureControl(int id)
{
    // GetWindowRect gives screen coordinates, which is what the capture of a screen area needs.
    RECT area{};
    ::GetWindowRect(Control(id), &area);
    return CaptureScreen(area);
}

MessageBoxWindow ProgramUnderTest::WaitForMessageBox(DWORD timeoutMs) const
{
    std::optional<MessageBoxWindow> box;
    WaitUntil([&] { return (box = FindMessageBox()).has_value(); }, "a message box", timeoutMs);
    return *box;
}

void ProgramUnderTest::Dismiss(const MessageBoxWindow& box)
{
    ::PostMessageW(box.hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box.hwnd, IDOK)));
    WaitUntil([&] { return !::IsWindow(box.hwnd); }, "the message box to close");
    AwaitHandlers();
}

} // namespace harness

#include "demo/DrivenProgram.h"

#include <vector>

namespace demo
{

namespace
{

constexpr DWORD kAnswerMs = 5000; // a program that does not answer a message in this time hangs

std::string Narrow(std::wstring_view text)
{
    std::string out(
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr),
        '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                          static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

template <class Ready> void WaitUntil(Ready ready, std::string_view what, DWORD timeoutMs)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!ready())
    {
        if (::GetTickCount64() >= deadline)
            throw DemoError("timed out waiting for " + std::string(what));
        ::Sleep(20);
    }
}

std::wstring WindowText(HWND window)
{
    DWORD_PTR length = 0;
    // A hung or vanished window yields an empty text, which the polling callers take as "not yet"
    // and ask again.
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &length))
        return {};
    // WM_GETTEXT also writes a terminator, hence the extra character: "abc" needs a buffer of 4
    // and is cut back to the 3 copied. If the second message times out, copied stays 0 and the
    // text is empty.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                          kAnswerMs, &copied);
    text.resize(copied);
    return text;
}

struct DialogSearch
{
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleDialog(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // "#32770" is the system's dialog class. A longer class name is truncated to 15 characters,
    // which still cannot equal it.
    wchar_t className[16]{};
    ::GetClassNameW(window, className, 16);
    if (owner == search.pid && ::IsWindowVisible(window) && std::wstring_view(className) == L"#32770")
        search.found.push_back(window);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

// The visible top-level dialogs of a process.
std::vector<HWND> VisibleDialogs(DWORD pid)
{
    DialogSearch search{pid, {}};
    ::EnumWindows(CollectVisibleDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

DrivenProgram::DrivenProgram(const std::wstring& exePath, int log) : m_log(log)
{
    std::wstring commandLine = L"\"" + exePath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        throw DemoError("cannot start " + Narrow(exePath) + ", error " + std::to_string(::GetLastError()));
    const UniqueKernelHandle thread(info.hThread);
    m_process.reset(info.hProcess);
    m_pid = info.dwProcessId;
}

DrivenProgram::~DrivenProgram()
{
    // A wait of 0 ms only asks for the state: WAIT_TIMEOUT means the process is still running.
    if (!m_detached && ::WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT)
        ::TerminateProcess(m_process.get(), 1);
}

HWND DrivenProgram::MainDialog(DWORD timeoutMs)
{
    WaitUntil(
        [&] {
            // Other dialogs of the process may be visible too; the one containing the log control
            // is the main one.
            for (HWND dialog : VisibleDialogs(m_pid))
                if (::GetDlgItem(dialog, m_log))
                    m_dialog = dialog;
            return m_dialog != nullptr;
        },
        "the main dialog", timeoutMs);
    return m_dialog;
}

void DrivenProgram::Click(int button)
{
    const HWND control = ::GetDlgItem(m_dialog, button);
    if (!control)
        throw DemoError("no button " + std::to_string(button) + " in the main dialog");
    ::PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void DrivenProgram::WaitForText(int control, std::wstring_view part, DWORD timeoutMs)
{
    const HWND window = ::GetDlgItem(m_dialog, control);
    WaitUntil([&] { return WindowText(window).find(part) != std::wstring::npos; },
              "\"" + Narrow(part) + "\" in the log", timeoutMs);
}

HWND DrivenProgram::WaitForDialog(std::wstring_view caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND dialog : VisibleDialogs(m_pid))
                if (dialog != m_dialog && WindowText(dialog) == caption)
                    found = dialog;
            return found != nullptr;
        },
        "the dialog \"" + Narrow(caption) + "\"", timeoutMs);
    return found;
}

void DrivenProgram::WaitUntilGone(HWND window, DWORD timeoutMs)
{
    WaitUntil([&] { return !::IsWindow(window); }, "a dialog to close", timeoutMs);
}

void DrivenProgram::WaitForImage(int control, DWORD timeoutMs)
{
    const HWND window = ::GetDlgItem(m_dialog, control);
    WaitUntil(
        [&] {
            DWORD_PTR bitmap = 0;
            // The message must be answered and must return a bitmap; a timeout counts as no image
            // yet.
            return ::SendMessageTimeoutW(window, STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_ABORTIFHUNG, kAnswerMs, &bitmap) &&
                   bitmap != 0;
        },
        "the preview", timeoutMs);
}

bool DrivenProgram::Close(DWORD timeoutMs)
{
    ::PostMessageW(m_dialog, WM_CLOSE, 0, 0);
    // The process has to end, not just the dialog; otherwise the result is false after the
    // timeout.
    return ::WaitForSingleObject(m_process.get(), timeoutMs) == WAIT_OBJECT_0;
}

} // namespace demo

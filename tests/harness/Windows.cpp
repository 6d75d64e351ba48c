#include "tests/harness/Windows.h"

#include "tests/harness/HarnessError.h"

#include <algorithm>

namespace harness
{

namespace
{

struct Search
{
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param) noexcept
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid)
        search->found.push_back(hwnd);
    return TRUE;
}

} // namespace

std::vector<HWND> TopLevelWindows(DWORD pid)
{
    Search search{pid, {}};
    ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ClassName(HWND hwnd)
{
    // Stays empty if the call fails, so a window that has vanished is simply not a dialog.
    wchar_t name[256] = {};
    ::GetClassNameW(hwnd, name, 256);
    return name;
}

bool IsDialogWindow(HWND hwnd)
{
    return ClassName(hwnd) == L"#32770";
}

std::vector<HWND> VisibleDialogs(DWORD pid)
{
    std::vector<HWND> dialogs = TopLevelWindows(pid);
    std::erase_if(dialogs, [](HWND hwnd) { return !IsDialogWindow(hwnd) || !::IsWindowVisible(hwnd); });
    return dialogs;
}

namespace
{

template <class Send>
LRESULT SendWith(Send send, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs = kSendTimeoutMs)
{
    DWORD_PTR result = 0;
    // The return value tells only whether the message was answered; the answer itself, which may
    // be 0, arrives in result.
    if (!send(hwnd, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result))
        throw HarnessError("window did not answer message " + std::to_string(message));
    return static_cast<LRESULT>(result);
}

} // namespace

LRESULT SendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs)
{
    return SendWith(::SendMessageTimeoutW, hwnd, message, wParam, lParam, timeoutMs);
}

std::wstring GetText(HWND hwnd, DWORD timeoutMs)
{
    const auto length = static_cast<size_t>(SendTo(hwnd, WM_GETTEXTLENGTH, 0, 0, timeoutMs));
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<size_t>(SendTo(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), timeoutMs));
    text.resize(copied);
    return text;
}

std::string GetTextBytes(HWND hwnd, DWORD timeoutMs)
{
    // The ANSI length may be an estimate (up to two bytes a character).
    const auto length = static_cast<size_t>(SendWith(::SendMessageTimeoutA, hwnd, WM_GETTEXTLENGTH, 0, 0, timeoutMs));
    // Room for two bytes a character and the terminator: a length of 3 gives 7 bytes.
    std::string bytes(2 * length + 1, '\0');
    const auto copied = static_cast<size_t>(SendWith(::SendMessageTimeoutA, hwnd, WM_GETTEXT, bytes.size(),
                                                     reinterpret_cast<LPARAM>(bytes.data()), timeoutMs));
    bytes.resize(std::min(copied, bytes.size()));
    return bytes;
}

void SetText(HWND hwnd, const std::wstring& text)
{
    SendTo(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetTextBytes(HWND hwnd, const std::string& bytes)
{
    SendWith(::SendMessageTimeoutA, hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
}

} // namespace harness

#include "MessageBoxWatcher.h"

#include <algorithm>

namespace
{
struct Search
{
    const std::vector<HWND>& exclude;
    HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param)
{
    auto& search = *reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    if (process == ::GetCurrentProcessId() && std::ranges::find(search.exclude, hwnd) == search.exclude.end() &&
        ::IsWindowVisible(hwnd) && std::wstring(className) == L"#32770")
    {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::wstring TextOf(HWND hwnd)
{
    // One character extra for the terminating null; the second resize cuts the text to what was
    // really copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK ReadStatic(HWND child, LPARAM param)
{
    auto& result = *reinterpret_cast<SeenMessageBox*>(param);
    wchar_t className[16] = {};
    ::GetClassNameW(child, className, 16);
    if (_wcsicmp(className, L"Static") != 0)
        return TRUE;
    const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
    // Icon and message are both Static controls, told apart by the type bits of the style.
    if ((style & SS_TYPEMASK) == SS_ICON)
        result.hasIcon = result.hasIcon || (::IsWindowVisible(child) && ::SendMessageW(child, STM_GETICON, 0, 0));
    else if (const std::wstring text = TextOf(child); !text.empty())
        result.text = text;
    return TRUE;
}
} // namespace

MessageBoxWatcher::MessageBoxWatcher(HWND exclude) : MessageBoxWatcher(std::vector<HWND>{exclude}) {}

MessageBoxWatcher::MessageBoxWatcher(std::vector<HWND> exclude)
    : m_exclude(std::move(exclude)), m_thread([this] { Watch(); })
{
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

const SeenMessageBox& MessageBoxWatcher::Result()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

void MessageBoxWatcher::Watch()
{
    // GetTickCount64 rather than <chrono>, which does not compile with a code page 936 execution
    // character set (the ANSI tests use one).
    const ULONGLONG deadline = ::GetTickCount64() + 10000;
    const auto pastDeadline = [&] { return ::GetTickCount64() >= deadline; };
    Search search{m_exclude};
    while (!m_stop && !pastDeadline())
    {
        ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            break;
        ::Sleep(10);
    }
    if (!search.found)
        return;
    // The box is visible once initialised; read it again until its text has come too.
    SeenMessageBox seen;
    for (;;)
    {
        seen = SeenMessageBox{true, TextOf(search.found), {}, ::GetWindow(search.found, GW_OWNER)};
        ::EnumChildWindows(search.found, ReadStatic, reinterpret_cast<LPARAM>(&seen));
        if (!seen.text.empty() || pastDeadline())
            break;
        ::Sleep(10);
    }
    m_result = seen;
    ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

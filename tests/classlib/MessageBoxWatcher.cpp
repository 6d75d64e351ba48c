/*
 * Finds a message box from a second thread while the thread that opened it is blocked in it. Watch
 * polls the top-level windows through FindBox, collects caption, owner, text and icon into
 * m_result, then posts the OK click. Result joins the thread before it hands out m_result, so the
 * data needs no lock.
 */
#include "MessageBoxWatcher.h"

#include <chrono>

namespace
{
struct Search
{
    HWND exclude;
    HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param)
{
    auto& search = *reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    if (process == ::GetCurrentProcessId() && hwnd != search.exclude && ::IsWindowVisible(hwnd) &&
        std::wstring(className) == L"#32770")
    {
        search.found = hwnd;
        // FALSE ends the enumeration at the first match.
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

MessageBoxWatcher::MessageBoxWatcher(HWND exclude) : m_exclude(exclude), m_thread([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher()
{
    // Destroying a std::thread that is still joinable would end the program.
    if (m_thread.joinable())
        m_thread.join();
}

const SeenMessageBox& MessageBoxWatcher::Result()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

void MessageBoxWatcher::Watch()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Search search{m_exclude};
    while (!search.found && std::chrono::steady_clock::now() < deadline)
    {
        ::Sleep(20);
        ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found)
        return;
    // The box's thread answers only from its message loop, once the box is initialised.
    ::SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
    // All reading comes before the OK click, because closing the box destroys its controls.
    m_result.seen = true;
    m_result.caption = TextOf(search.found);
    m_result.owner = ::GetWindow(search.found, GW_OWNER);
    ::EnumChildWindows(search.found, ReadStatic, reinterpret_cast<LPARAM>(&m_result));
    ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

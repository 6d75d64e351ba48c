#include "simreader/MessageTimer.h"
#include "simreader/Module.h"

namespace simreader
{

namespace
{
constexpr wchar_t kClassName[] = L"QuorlSimulatedReaderTimer";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kPostedMessage = WM_APP + 1;
// Asks the window's thread to set the timer (lParam: the delay): a timer can only be set
// by the thread that owns its window, and a sink called on another thread may restart.
constexpr UINT kArmMessage = WM_APP + 2;
} // namespace

MessageTimer::MessageTimer(TimerClient& client) noexcept : m_client(client)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ModuleHandle();
    wc.lpszClassName = kClassName;
    ::RegisterClassW(&wc); // fails harmlessly when another object registered it already
    m_window.reset(
        ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleHandle(), nullptr));
    if (m_window)
        ::SetWindowLongPtrW(m_window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void MessageTimer::UnregisterWindowClass() noexcept
{
    ::UnregisterClassW(kClassName, ModuleHandle());
}

void MessageTimer::Arm(unsigned delayMs) noexcept
{
    Disarm();
    const HWND window = m_window.get();
    if (delayMs == 0)
        ::PostMessageW(window, kPostedMessage, m_generation, 0);
    else if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
        SetTimerNow(delayMs);
    else
        ::PostMessageW(window, kArmMessage, m_generation, static_cast<LPARAM>(delayMs));
}

void MessageTimer::Disarm() noexcept
{
    ::KillTimer(m_window.get(), kTimerId); // fails harmlessly on another thread than the window's
    ++m_generation;
}

void MessageTimer::SetTimerNow(unsigned delayMs) noexcept
{
    m_timerGeneration = m_generation;
    ::SetTimer(m_window.get(), kTimerId, delayMs, nullptr);
}

LRESULT CALLBACK MessageTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<MessageTimer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    bool due = false;
    switch (message)
    {
    case kArmMessage:
        if (wParam == self->m_generation)
            self->SetTimerNow(static_cast<unsigned>(lParam));
        return 0;
    case kPostedMessage:
        due = wParam == self->m_generation;
        break;
    case WM_TIMER:
        if (wParam != kTimerId)
            return ::DefWindowProcW(window, message, wParam, lParam);
        // A timer disarmed from another thread still runs: it is stopped here instead.
        due = self->m_timerGeneration == self->m_generation;
        if (!due)
            ::KillTimer(window, kTimerId);
        break;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (!due)
        return 0;
    self->Disarm();
    // The client may destroy this timer (and its window) inside the call: touch nothing after.
    self->m_client.OnTimer();
    return 0;
}

} // namespace simreader

#include "simreader/MessageTimer.h"
#include "simreader/Module.h"

namespace simreader {

namespace {
constexpr wchar_t kClassName[] = L"QuorlSimulatedReaderTimer";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kPostedMessage = WM_APP + 1;
} // namespace

MessageTimer::MessageTimer(TimerClient& client) noexcept : m_client(client)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ModuleHandle();
    wc.lpszClassName = kClassName;
    ::RegisterClassW(&wc); // fails harmlessly when another object registered it already
    m_window.reset(::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ModuleHandle(), nullptr));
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
    if (delayMs == 0)
        ::PostMessageW(m_window.get(), kPostedMessage, m_generation, 0);
    else
        ::SetTimer(m_window.get(), kTimerId, delayMs, nullptr);
}

void MessageTimer::Disarm() noexcept
{
    ::KillTimer(m_window.get(), kTimerId);
    ++m_generation;
}

LRESULT CALLBACK MessageTimer::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept
{
    auto* self = reinterpret_cast<MessageTimer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    const bool due = (message == WM_TIMER && wParam == kTimerId)
                  || (message == kPostedMessage && self && wParam == self->m_generation);
    if (!self || !due)
        return ::DefWindowProcW(window, message, wParam, lParam);
    self->Disarm();
    // The client may destroy this timer (and its window) inside the call: touch nothing after.
    self->m_client.OnTimer();
    return 0;
}

} // namespace simreader

#pragma once
// One-shot callbacks on the creating thread through a hidden message-only window, the way
// an apartment-threaded reader delivers its events: later, from the message loop, never
// inside the call that asked for them.
#include "classlib/Handle.h"

namespace simreader
{

class TimerClient
{
public:
    virtual void OnTimer() noexcept = 0;

protected:
    ~TimerClient() = default;
};

class MessageTimer
{
public:
    explicit MessageTimer(TimerClient& client) noexcept;
    MessageTimer(const MessageTimer&) = delete;
    MessageTimer& operator=(const MessageTimer&) = delete;

    explicit operator bool() const noexcept { return static_cast<bool>(m_window); }
    // Calls the client once after delay ms, replacing any earlier request. Zero posts a
    // message instead of a timer, which would wait at least about 10 ms. Also from another
    // thread than the window's (a sink called on the object's own thread): the window's
    // thread then sets the timer when it reads its messages.
    void Arm(unsigned delayMs) noexcept;
    void Disarm() noexcept;

    static void UnregisterWindowClass() noexcept;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;
    static void DestroyWindowOwned(HWND window) noexcept { ::DestroyWindow(window); }
    // Only on the window's thread.
    void SetTimerNow(unsigned delayMs) noexcept;

    TimerClient& m_client;
    UniqueHandle<HWND, DestroyWindowOwned> m_window;
    // Tells a posted message from one that an Arm or Disarm since has made stale.
    WPARAM m_generation = 0;
    // The generation the timer was set in: a timer of an earlier one is stale.
    WPARAM m_timerGeneration = 0;
};

} // namespace simreader

#pragma once
// A reader program's main dialog run modally inside this process, as the program's entry
// point runs it, with work done once its modal loop runs. The dialog creates the component,
// so the simulated reader must be registered.
#include <windows.h>

#include <objbase.h>

#include <functional>

namespace readerdialog_test
{
// Lets the dialog handle and paint what a handler changed, as its message loop would.
inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

namespace detail
{
// What the timer below calls once the dialog's modal loop runs.
inline std::function<void()>& OnceUp()
{
    static std::function<void()> onceUp;
    return onceUp;
}

inline void CALLBACK CallOnceUp(HWND, UINT, UINT_PTR timer, DWORD) noexcept
{
    ::KillTimer(nullptr, timer);
    detail::OnceUp()();
}
} // namespace detail

// Runs a `Dialog` modally, calls `work(dialog)` once it is up, then ends it with Cancel. The
// dialog has been destroyed when this returns. False when `work` did not run (no COM, or the
// dialog did not come up).
template <class Dialog, class Work> bool RunInModalDialog(Work&& work)
{
    if (FAILED(::CoInitialize(nullptr)))
        return false;
    bool ran = false;
    {
        Dialog dialog;
        detail::OnceUp() = [&] {
            work(dialog);
            ran = true;
            ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        };
        ::SetTimer(nullptr, 0, 100, detail::CallOnceUp);
        dialog.DoModal();
        detail::OnceUp() = nullptr;
    }
    ::CoUninitialize();
    return ran;
}

} // namespace readerdialog_test

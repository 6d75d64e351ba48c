#pragma once
// Times a reader program's handling of one full-size swipe event inside its running main
// dialog: the whole handler (decode, image, preview, log line, with the painting that
// follows), and the log append alone on the same log, the difference being the picture work.
// Each program's benchmark runs its dialog modally and calls RunSwipeBench once it is up.
#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Bstr.h"
#include "classlib/Controls.h"
#include "classlib/String.h"
#include "readerdialog/LogText.h"
#include "tests/native/PipelineWork.h"

namespace bench
{
constexpr int kWidth = 256;
constexpr int kHeight = 360;
constexpr int kBlocks = 20;
constexpr int kRoundsPerBlock = 10;

// Lets the dialog paint what the handler changed, as its message loop would.
inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Milliseconds of `work` with the painting after it.
inline double TimeMs(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    PumpMessages();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> costs)
{
    std::nth_element(costs.begin(), costs.begin() + costs.size() / 2, costs.end());
    return costs[costs.size() / 2];
}

// `swipe(image, length, step)` calls the dialog's swipe event handler; `logEdit` is its log,
// `line` a line as long as the handler's. The two measurements alternate in blocks, so that
// both see the same load on the machine.
template <class Char, class Swipe>
void RunSwipeBench(const char* program, Swipe swipe, HWND logEdit, std::basic_string_view<Char> line)
{
    const std::string text = MakeSwipeText(kWidth, kHeight, 1);
    const CComBSTR image(std::wstring(text.begin(), text.end()));
    const long length = static_cast<long>(text.size());
    CEdit edit;
    edit.m_hWnd = logEdit;
    short step = 0;
    const auto swipeOnce = [&] { swipe(image, length, ++step); };

    std::vector<double> eventMs, logMs;
    for (int block = 0; block < kBlocks; ++block)
    {
        // Untimed: the dialog puts its whole log back after the appends of the last block.
        TimeMs(swipeOnce);
        for (int i = 0; i < kRoundsPerBlock; ++i)
            eventMs.push_back(TimeMs(swipeOnce));
        // The same log, continued by the append alone.
        CStringT<Char> log;
        edit.GetWindowText(log);
        for (int i = 0; i < kRoundsPerBlock; ++i)
            logMs.push_back(TimeMs([&] { AppendLogText(edit, log, line); }));
    }

    const double event = Median(eventMs), append = Median(logMs);
    std::printf("%s, %d x %d swipe, median of %zu:\n"
                "  swipe event (decode, image, preview, log line) %8.3f ms\n"
                "  log append alone                               %8.3f ms\n"
                "  picture work (difference)                      %8.3f ms\n",
                program, kWidth, kHeight, eventMs.size(), event, append, event - append);
}

} // namespace bench

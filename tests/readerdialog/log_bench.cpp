// Benchmark of the message log: the cost of one append to a log of 100 lines and to a
// log of 100,000 lines, in a visible multi-line edit like the sample dialog's.
//   log_bench [appends per size]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/String.h"
#include "readerdialog/LogText.h"

namespace
{
constexpr wchar_t kLine[] = L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n";

// Lets the edit paint what the appends changed, as the dialog's message loop would.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The plain way for comparison: the whole log put into the edit for every append.
void AppendWholeLog(const CEdit& edit, CStringW& log, std::wstring_view text)
{
    log += text;
    edit.SetWindowText(log.GetString());
    edit.SendMessage(WM_VSCROLL, SB_BOTTOM);
}

using AppendFunction = void (*)(const CEdit&, CStringW&, std::wstring_view);

// Median milliseconds of one append, with its painting, to a log that already holds
// `lines` lines and shows its end, as the dialog's log does after any earlier append.
double MeasureAppend(const CEdit& edit, AppendFunction append, int lines, int appends)
{
    CStringW log;
    for (int i = 0; i < lines; ++i)
        log += kLine;
    edit.SetLimitText(0);
    edit.SetWindowText(log.GetString());
    edit.SetModify(FALSE);
    AppendLogText(edit, log, kLine); // brings the end of the log into view once
    PumpMessages();

    std::vector<double> costs;
    for (int i = 0; i < appends; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        append(edit, log, kLine);
        PumpMessages();
        costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (edit.GetWindowTextLength() != log.GetLength())
        std::printf("warning: the edit does not hold the whole log at %d lines\n", lines);
    std::nth_element(costs.begin(), costs.begin() + costs.size() / 2, costs.end());
    return costs[costs.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int appends = std::max(1, argc > 1 ? std::atoi(argv[1]) : 100);
    const HWND frame = ::CreateWindowExW(0, L"#32770", L"log_bench", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 420, 420,
                                         nullptr, nullptr, nullptr, nullptr);
    CEdit edit;
    edit.m_hWnd = ::CreateWindowExW(0, L"EDIT", L"",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                        ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                    10, 10, 314, 330, frame, nullptr, nullptr, nullptr);
    if (!frame || !edit.m_hWnd)
    {
        std::printf("cannot create the edit control\n");
        return 1;
    }
    const double small = MeasureAppend(edit, AppendLogText, 100, appends);
    const double large = MeasureAppend(edit, AppendLogText, 100000, appends);
    std::printf("one append at 100 lines:     %.3f ms\n", small);
    std::printf("one append at 100,000 lines: %.3f ms\n", large);
    std::printf("ratio: %.2f\n", large / small);
    // A few appends suffice: each one sets millions of characters.
    const double whole = MeasureAppend(edit, AppendWholeLog, 100000, 3);
    std::printf("for comparison, setting the whole log at 100,000 lines: %.3f ms\n", whole);
    ::DestroyWindow(frame);
    return 0;
}

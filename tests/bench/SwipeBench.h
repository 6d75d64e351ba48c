#pragma once
// Times a reader program's handling of one full-size swipe event inside its running main
// dialog: the whole handler (decode, image, preview, log line, with the painting that
// follows), and the log append alone on the same log, the difference being the picture work.
// The log append's cost varies by milliseconds from one append to the next under Wine, so
// the picture work is also timed directly: the decoding and the dialog's ShowSwipeImage
// with the painting. Each program's benchmark runs its dialog through RunSwipeBenchInDialog.
#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Bstr.h"
#include "classlib/Controls.h"
#include "classlib/String.h"
#include "readerdialog/LogText.h"
#include "readerdialog/SwipePixels.h"
#include "tests/imaging/native/PipelineWork.h"
#include "tests/readerdialog/ModalDialogRun.h"

namespace bench
{
constexpr int kWidth = 256;
constexpr int kHeight = 360;
constexpr int kRounds = 200;

using readerdialog_test::PumpMessages;

// Milliseconds of `work` with the painting after it.
inline double TimeMs(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    PumpMessages();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The cost below which `fraction` of the costs lie.
inline double Percentile(std::vector<double> costs, double fraction)
{
    const auto at = costs.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(costs.size() - 1));
    std::nth_element(costs.begin(), at, costs.end());
    return *at;
}

// Takes an append back off the end of the log, so that the edit again holds exactly the
// dialog's own log and the dialog's next append is a plain one. `charsBefore` counts
// characters, as the edit's positions do (an ANSI log's length counts bytes).
template <class Char> void TakeBackAppend(CEdit& edit, int charsBefore)
{
    edit.SetSel(charsBefore, -1);
    edit.ReplaceSel(CStringT<Char>().GetString());
    edit.SetModify(FALSE);
    PumpMessages();
}

// `swipe(image, length, step)` calls the dialog's swipe event handler, `picture(image,
// length)` does the handler's picture work alone; `logEdit` is its log, `line` a line as long
// as the handler's. Each swipe event is paired with a log append alone on the same log right
// after it, so that both see the same load on the machine; the picture work is the median of
// the pairs' differences.
template <class Char, class Swipe, class Picture>
void RunSwipeBench(const char* program, Swipe swipe, Picture picture, HWND logEdit, std::basic_string_view<Char> line)
{
    const std::string text = MakeSwipeText(kWidth, kHeight, 1);
    const CComBSTR image(std::wstring(text.begin(), text.end()));
    const long length = static_cast<long>(text.size());
    CEdit edit;
    edit.m_hWnd = logEdit;
    short step = 0;

    std::vector<double> eventMs, logMs, pictureMs, pictureAloneMs;
    for (int round = 0; round < kRounds; ++round)
    {
        pictureAloneMs.push_back(TimeMs([&] { picture(image, length); }));
        eventMs.push_back(TimeMs([&] { swipe(image, length, ++step); }));
        CStringT<Char> log;
        edit.GetWindowText(log);
        const int charsBefore = ::GetWindowTextLengthW(logEdit);
        logMs.push_back(TimeMs([&] { AppendLogText(edit, log, line); }));
        TakeBackAppend<Char>(edit, charsBefore);
        pictureMs.push_back(eventMs.back() - logMs.back());
    }

    std::printf("%s, %d x %d swipe, %d rounds, ms:         median  10th pct 90th pct\n", program, kWidth, kHeight,
                kRounds);
    const auto row = [](const char* what, const std::vector<double>& costs) {
        std::printf("  %-46s %8.3f %8.3f %8.3f\n", what, Percentile(costs, 0.5), Percentile(costs, 0.1),
                    Percentile(costs, 0.9));
    };
    row("swipe event (decode, image, preview, log line)", eventMs);
    row("log append alone", logMs);
    row("picture work (difference, per round)", pictureMs);
    row("picture work alone (decode, ShowSwipeImage)", pictureAloneMs);
}

// Runs a program's main dialog modally (it creates the component, so the simulated reader
// must be registered), benchmarks its swipe handler once it is up and ends it. `logId` is
// the dialog's log, `line` a line as long as the one the handler logs. Returns the exit code.
template <class Dialog, class Char>
int RunSwipeBenchInDialog(const char* program, int logId, std::basic_string_view<Char> line)
{
    const bool ran = readerdialog_test::RunInModalDialog<Dialog>([&](Dialog& dialog) {
        RunSwipeBench<Char>(
            program,
            [&](BSTR image, long length, short step) { dialog.OnSwipeImage(image, length, kWidth, kHeight, step, 0); },
            [&](BSTR image, long length) {
                if (std::optional<SwipePixels> pixels = DecodeSwipePixels(image, length))
                    dialog.ShowSwipeImage(*pixels, kWidth, kHeight);
            },
            ::GetDlgItem(dialog.m_hWnd, logId), line);
    });
    if (!ran)
        std::fprintf(stderr, "%s: the main dialog did not come up (is the simulated reader registered?)\n", program);
    return ran ? 0 : 1;
}

} // namespace bench

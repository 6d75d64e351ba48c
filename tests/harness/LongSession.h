#pragma once
// A long session of swipes for a reader program: an enrolment of a few swipes, then a
// capture of many, each fired as soon as the program has handled the one before.
#include "tests/harness/ReaderRun.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace harness
{

// A long session: its swipes, how much the program's private bytes may grow from the end of
// the enrolment to the end of the capture, and how long the capture may take.
struct LongSessionPlan
{
    int enrolment;
    int capture;
    long long allowedGrowth;
    DWORD captureTimeoutMs;
};
// The session both programs' x64 builds run.
inline constexpr LongSessionPlan kLongSession{100, 1900, 20LL * 1024 * 1024, 240000};
// The one their 32-bit builds run: fewer swipes (the x64 session covers the length, and where
// 32-bit code is emulated each swipe costs about four times as much), and a limit that a preview bitmap left behind per
// swipe (about 23 KB of private bytes: +43 to +44 MB over the long session, +11 MB over this one) still exceeds nearly
// threefold. A smaller leak shows only in process (tests/readerdialog/PreviewLifetime.h).
inline constexpr LongSessionPlan kShortLongSession{50, 450, 4LL * 1024 * 1024, 240000};

// Empties the program's log edit each time another `every` swipes have been fired, while more
// are to come; the program puts its whole log back at its next append, as it does after any
// change made in the edit, and the picture path, what a long session is about, runs as
// before. Wine 8's edit controls grow with a long log on their own, which would hide what the
// sessions look for:
// - in some runs of the 64-bit sample (it depends on how the process's memory happens to be
//   laid out: one more environment variable switches it on or off), about 64 KB of
//   text-shaping data for every Chinese line once the log passes about 1,400 lines, a copy
//   of the CJK font's positioning table each (+25 MB; none with ASCII lines);
// - in 32-bit programs, about 20 KB for every line, ASCII ones too (TestVemraQuorl's working
//   set: +9.2 MB over 450 swipes; +1.3 MB with the log emptied every 200 swipes).
class LogEmptier
{
public:
    LogEmptier(std::function<void()> empty, std::ptrdiff_t every, std::ptrdiff_t swipes)
        : m_empty(std::move(empty)), m_every(every), m_swipes(swipes)
    {
    }

    void operator()(std::ptrdiff_t fired)
    {
        if (m_every <= 0 || fired >= m_swipes || fired / m_every == m_emptiedAt / m_every)
            return;
        m_empty();
        m_emptiedAt = fired;
    }

private:
    std::function<void()> m_empty;
    std::ptrdiff_t m_every;
    std::ptrdiff_t m_swipes;
    std::ptrdiff_t m_emptiedAt = 0;
};

// Scenario lines: `enrolment` enrolment swipes and `capture` capture swipes of
// width × height images of one gray each, no delays.
std::string LongSessionSwipes(int enrolment, int capture, int width = 256, int height = 360);

// Clicks the button that starts an enrolment or a capture and waits until the reader has
// fired `readyEvent` (OnTemplateReady, OnFeatureReady), which it does only once the program
// has handled the last swipe. While it waits, `watch` (when given) is told how many swipe
// images the reader has fired so far, each time it looks.
void RunSwipes(ReaderRun& run, int button, const std::string& readyEvent, DWORD timeoutMs,
               const std::function<void(std::ptrdiff_t fired)>& watch = {});

// How many swipe images the reader has fired so far.
std::ptrdiff_t SwipesFired(const ReaderRun& run);

// Prints the program's private bytes after the enrolment and after the capture of a long
// session, and returns their growth from one to the other (negative: they shrank).
long long ReportGrowth(const char* program, const LongSessionPlan& plan, std::size_t afterEnrolment,
                       std::size_t afterCapture);

} // namespace harness

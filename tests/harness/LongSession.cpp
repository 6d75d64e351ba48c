#include "tests/harness/LongSession.h"

#include "tests/harness/Poll.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace harness
{

std::string LongSessionSwipes(int enrolment, int capture, int width, int height)
{
    std::string lines = "ready_delay 0\n";
    const std::string sizes = " width=" + std::to_string(width) + " height=" + std::to_string(height) + " delay=0";
    // Filled images cost the reader far less to make than generated ones; each swipe's gray
    // differs from the one before.
    const auto swipe = [&](const char* kind, int i) {
        // Two hex digits and the terminator fill the buffer exactly, so the gray must stay within
        // a byte: swipe 255 gives FF and swipe 256 starts again at 00.
        char gray[3];
        std::snprintf(gray, sizeof gray, "%02X", i % 256);
        lines += std::string("swipe ") + kind + sizes + " image=fill:" + gray + "\n";
    };
    for (int i = 0; i < enrolment; ++i)
        swipe("template", i);
    // Numbering goes on from the enrolment, so the gray also changes where the capture begins:
    // after 100 enrolment swipes the first capture swipe is 64 in hex.
    for (int i = 0; i < capture; ++i)
        swipe("feature", enrolment + i);
    return lines;
}

namespace
{
bool IsSwipeLine(const std::string& line)
{
    return line.rfind("Fire OnSwipeImage ", 0) == 0;
}
} // namespace

void RunSwipes(ReaderRun& run, int button, const std::string& readyEvent, DWORD timeoutMs,
               const std::function<void(std::ptrdiff_t fired)>& watch)
{
    const std::string fired = "Fire " + readyEvent;
    run.Program().Click(button);
    WaitUntil(
        [&] {
            // Each look takes the whole journal from its start, so the awaited event must not have
            // been fired earlier in the same run.
            const std::vector<std::string> lines = run.Journal().Lines();
            if (watch)
                watch(std::count_if(lines.begin(), lines.end(), IsSwipeLine));
            return std::find(lines.begin(), lines.end(), fired) != lines.end();
        },
        "the journal line \"" + fired + "\"", timeoutMs);
}

std::ptrdiff_t SwipesFired(const ReaderRun& run)
{
    const std::vector<std::string> lines = run.Journal().Lines();
    return std::count_if(lines.begin(), lines.end(), IsSwipeLine);
}

long long ReportGrowth(const char* program, const LongSessionPlan& plan, std::size_t afterEnrolment,
                       std::size_t afterCapture)
{
    std::printf("%s private bytes after swipe %d: %zu KB; after swipe %d: %zu KB\n", program, plan.enrolment,
                afterEnrolment / 1024, plan.enrolment + plan.capture, afterCapture / 1024);
    // Both sizes are unsigned; converting them before the subtraction lets a shrinking program
    // give a negative result.
    return static_cast<long long>(afterCapture) - static_cast<long long>(afterEnrolment);
}

} // namespace harness

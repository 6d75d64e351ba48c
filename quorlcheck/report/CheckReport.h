#pragma once
// What a conformance check of a QuorlCtrl component found: its steps in the order they ran,
// each with a verdict, the evidence behind it, its timings and the images it captured. The
// checker fills it; the console summary, the JUnit file and the HTML page are written from it.
// Portable: no Windows headers, so the writers are tested natively too.
#include <cstdint>
#include <string>
#include <vector>

#include "quorlcheck/report/ExitCodes.h"

namespace quorlcheck
{

enum class Verdict
{
    Pass,      // behaves as both programs expect
    Deviation, // legal, but the programs handle it in a particular way (the message says how)
    Failure,   // breaks what the programs rely on
    Skipped,   // not run: skipped by the operator, or a step it needs did not pass
};

// A measured duration, e.g. {"OpenDeviceEx", 12.5} or {"start to first event", 161.0}.
struct Timing
{
    std::string what;
    double milliseconds = 0;
};

// A counted rate, e.g. {"OnSwipeImage events per second", 6.4}.
struct Rate
{
    std::string what;
    double perSecond = 0;
};

// A captured image as the programs decode it: 8-bit gray, rows top to bottom.
struct CapturedImage
{
    std::string label;     // e.g. "enrolment step 2, quality 0"
    std::string savedFile; // the BMP file written as the programs write it (may be empty)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> gray; // width * height bytes
};

struct StepResult
{
    std::string id;    // stable, dotted: "enumeration.count", "threads.event_thread"
    std::string group; // "Identity", "Enumeration", "Opening", ... (one JUnit test suite each)
    std::string title; // one line for a person: "count in range, nothing written beyond it"
    Verdict verdict = Verdict::Pass;
    std::string message;               // why, one line; empty for a plain pass
    std::vector<std::string> evidence; // what was called and seen, one line each, in order
    std::vector<Timing> timings;
    std::vector<Rate> rates;
    std::vector<CapturedImage> images;
    double seconds = 0; // the step's own duration
};

struct CheckReport
{
    std::string tool;      // "quorlcheck 1.0.0"
    std::string component; // what was checked: "registered QuorlCtrl (C:\...\x.dll)" or the --dll path
    std::string mode;      // "automatic" or "interactive"
    std::string started;   // ISO 8601 UTC, e.g. "2026-12-18T04:10:00Z"
    double seconds = 0;    // the whole check
    std::vector<StepResult> steps;

    // Failed when a step failed; otherwise "cannot check" when a step did not run (or none
    // did): the check did not check everything; passed only when every step ran and none
    // failed (deviations do not fail a check).
    int ExitCode() const
    {
        bool skipped = steps.empty();
        for (const StepResult& step : steps)
        {
            if (step.verdict == Verdict::Failure)
                return kExitFailed;
            skipped = skipped || step.verdict == Verdict::Skipped;
        }
        return skipped ? kExitCannotCheck : kExitPassed;
    }
};

} // namespace quorlcheck

#pragma once
// quorlcheck's command line: the operator's options, and the worker's own switches that the
// front process adds when it starts the worker.
#include <windows.h>

#include <optional>
#include <string>

#include "quorlcheck/report/ExitCodes.h"

namespace quorlcheck
{

inline constexpr int kDefaultTimeoutSeconds = 10;

struct Options
{
    bool help = false;
    bool version = false;
    bool interactive = false;
    int timeoutSeconds = kDefaultTimeoutSeconds; // each wait for the component
    std::wstring dll;                            // --dll: the component's DLL, used unregistered
    std::wstring junit;                          // --junit: the JUnit file
    std::wstring html;                           // --html: the HTML report's folder (images in its images\ folder)
    std::wstring images;                         // --images: where captured images go without --html
    std::wstring steps; // --steps: the step ids or patterns to run, comma-separated; empty: all

    // The worker's switches (set by the front process only).
    bool worker = false;
    bool probe = false;    // --probe: only load the component and say whether it can be checked
    HANDLE pipe = nullptr; // --pipe: the inherited handle the worker writes its lines to
    int firstStep = 0;     // --from: the index of the first step to run
    std::wstring handover; // --handover: what the workers before found (the front's file)

    // The folder captured images are saved in; empty: none is saved.
    std::wstring ImageFolder() const;
};

// The options, or the reason (one line) they cannot be read.
struct ParsedOptions
{
    std::optional<Options> options;
    std::wstring error;
};

ParsedOptions ParseOptions(int argc, const wchar_t* const* argv);

// The worker's command line after the program's path: the operator's options with the
// worker's switches.
std::wstring WorkerArguments(const Options& options, HANDLE pipe, int firstStep);

// What --help prints.
const wchar_t* UsageText() noexcept;

} // namespace quorlcheck

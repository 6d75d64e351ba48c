#pragma once
// Starting a worker process (this program again, with --worker): in a job that ends it when
// the front ends, however the front ends, so that a worker hung in the component never
// outlives the check; and holding none of the front's handles but the pipe's write end (and,
// in an interactive check, the console it prompts on), so that nobody waiting for the end of
// a handle the front was given waits for the worker too.
#include <windows.h>

#include <cstddef>
#include <string>

#include "classlib/Handle.h"
#include "quorlcheck/Options.h"

namespace quorlcheck
{

// Starting a 32-bit worker may take long (under emulation, several seconds): its first line
// may come this late.
inline constexpr double kWorkerStartSeconds = 60;

enum class WorkerRole
{
    Check, // runs the steps from the first one given
    Probe, // only loads the component and says whether it can be checked (--probe)
};

struct LaunchedWorker
{
    UniqueKernelHandle process;
    UniqueKernelHandle read; // the pipe's read end: it breaks when the worker ends
    UniqueKernelHandle job;  // the worker's job, which ends it when closed; empty when it could not be made
    std::string failure;     // why the worker could not be started (one line); empty when it was

    explicit operator bool() const noexcept { return static_cast<bool>(process); }
};

LaunchedWorker LaunchWorker(const Options& options, std::size_t firstStep, WorkerRole role = WorkerRole::Check);

} // namespace quorlcheck

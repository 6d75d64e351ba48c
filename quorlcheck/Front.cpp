// The front process.
#include "quorlcheck/Front.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "quorlcheck/Output.h"
#include "quorlcheck/Steps.h"
#include "quorlcheck/Wire.h"
#include "quorlcheck/WorkerLaunch.h"

namespace quorlcheck {
namespace {

// Beyond a wait the worker announced, or between lines outside calls.
constexpr double kGraceSeconds = 10;

double NowSeconds()
{
    return static_cast<double>(::GetTickCount64()) / 1000.0;
}

std::string Printf(const char* format, auto... args)
{
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// How one worker's run ended.
struct WorkerEnd
{
    wire::StepAssembler steps;
    bool started = false;
    std::string startFailure; // why it could not be started
    bool hung = false;
    std::string waitingFor; // what the worker last said it waited for
    double limitSeconds = 0;
    DWORD exitCode = 0;
};

// Runs one worker from step `first`; each step that ends is handed to `onStep` at once.
template <class OnStep>
WorkerEnd RunOneWorker(const Options& options, std::size_t first, OnStep&& onStep)
{
    WorkerEnd end;
    const LaunchedWorker worker = LaunchWorker(options, first);
    end.startFailure = worker.failure;
    if (!worker)
        return end;
    end.started = true;
    const UniqueKernelHandle& read = worker.read;
    const UniqueKernelHandle& processHandle = worker.process;

    std::string buffer;
    double deadline = NowSeconds() + kWorkerStartSeconds + options.timeoutSeconds;
    const auto take = [&](const std::string& text) {
        const std::size_t before = end.steps.Finished().size();
        const auto message = wire::Decode(text);
        if (!message || !end.steps.Take(*message))
            return;
        if (message->tag == wire::Tag::Component)
            PrintText("component: " + message->fields[0] + "\n");
        for (std::size_t i = before; i < end.steps.Finished().size(); ++i)
            onStep(end.steps.Finished()[i]);
        double limit = options.timeoutSeconds + kGraceSeconds;
        if (message->tag == wire::Tag::About)
            limit = options.timeoutSeconds;
        else if (message->tag == wire::Tag::Waiting) {
            end.waitingFor = message->fields[0];
            limit = std::strtod(message->fields[1].c_str(), nullptr) + kGraceSeconds;
        } else if (message->tag == wire::Tag::Begin || message->tag == wire::Tag::Answered)
            end.waitingFor.clear();
        end.limitSeconds = limit;
        deadline = NowSeconds() + limit;
    };
    bool exited = false;
    for (;;) {
        DWORD available = 0;
        const bool open = ::PeekNamedPipe(read.get(), nullptr, 0, nullptr, &available, nullptr);
        if (open && available > 0) {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (::ReadFile(read.get(), chunk.data(), available, &got, nullptr) && got > 0) {
                buffer.append(chunk.data(), got);
                std::size_t newline;
                while ((newline = buffer.find('\n')) != std::string::npos) {
                    take(buffer.substr(0, newline));
                    buffer.erase(0, newline + 1);
                }
            }
            continue;
        }
        if (!open || exited)
            break; // everything the worker wrote has been read
        if (::WaitForSingleObject(processHandle.get(), 20) == WAIT_OBJECT_0) {
            exited = true; // read what is left, then stop
            continue;
        }
        if (NowSeconds() > deadline) {
            end.hung = true;
            ::TerminateProcess(processHandle.get(), 1);
            ::WaitForSingleObject(processHandle.get(), 5000);
            break;
        }
    }
    ::WaitForSingleObject(processHandle.get(), 5000);
    ::GetExitCodeProcess(processHandle.get(), &end.exitCode);
    return end;
}

std::string IsoNow()
{
    SYSTEMTIME t;
    ::GetSystemTime(&t);
    return Printf("%04u-%02u-%02uT%02u:%02u:%02uZ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

// Why a worker was lost, in words for the step it was in (or the setup it was doing).
std::string LossReason(const WorkerEnd& end)
{
    const std::string& call = end.steps.PendingCall();
    if (end.hung) {
        const int seconds = static_cast<int>(end.limitSeconds + 0.5);
        if (!call.empty())
            return Printf("no answer from %s within %d s", call.c_str(), seconds);
        if (!end.waitingFor.empty())
            return Printf("no answer from the component within %d s (waiting for %s)", seconds, end.waitingFor.c_str());
        return Printf("no answer from the component within %d s", seconds);
    }
    const std::uint32_t code = end.steps.CrashCode() ? end.steps.CrashCode() : end.exitCode;
    if (!call.empty())
        return Printf("the component crashed in %s (exception 0x%08X)", call.c_str(), static_cast<unsigned>(code));
    if (end.steps.CrashCode())
        return Printf("the component crashed (exception 0x%08X)%s%s", static_cast<unsigned>(code),
                      end.waitingFor.empty() ? "" : " while the checker waited for ", end.waitingFor.c_str());
    return Printf("the worker ended early with exit code 0x%08X", static_cast<unsigned>(code));
}

std::size_t IndexOf(std::string_view id)
{
    const auto steps = AllSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].id == id)
            return i;
    return steps.size();
}

StepResult SkippedStep(const StepDef& step, const std::string& why)
{
    StepResult result;
    result.id = step.id;
    result.group = step.group;
    result.title = step.title;
    result.verdict = Verdict::Skipped;
    result.message = why;
    return result;
}

} // namespace

CheckReport RunCheck(const Options& options)
{
    CheckReport report;
    report.tool = "quorlcheck " QUORLCHECK_VERSION;
    report.mode = options.interactive ? "interactive" : "automatic";
    report.started = IsoNow();
    const double start = NowSeconds();
    const auto steps = AllSteps();
    const auto record = [&](StepResult step) {
        PrintStepLine(step, report.steps.size() + 1, steps.size());
        report.steps.push_back(std::move(step));
    };
    std::size_t next = 0;
    while (next < steps.size()) {
        WorkerEnd end = RunOneWorker(options, next, [&](const StepResult& step) { record(step); });
        if (report.component.empty())
            report.component = end.steps.Component();
        if (!end.started) {
            for (std::size_t i = next; i < steps.size(); ++i)
                record(SkippedStep(steps[i], end.startFailure));
            break;
        }
        if (end.steps.IsDone() && !end.hung)
            break;
        const std::string reason = LossReason(end);
        if (const StepResult* open = end.steps.Open()) {
            const std::size_t index = IndexOf(open->id);
            end.steps.FailOpen(reason, 0);
            record(end.steps.Finished().back());
            next = index + 1;
            continue;
        }
        // Lost between steps, while setting up what step `lost` needs: the steps that need as
        // much are skipped; the check resumes with the first that needs less.
        const std::size_t lost = end.steps.Finished().empty() ? next : IndexOf(end.steps.Finished().back().id) + 1;
        if (lost >= steps.size())
            break;
        const unsigned needs = steps[lost].needs;
        std::size_t i = lost;
        do
            record(SkippedStep(steps[i], reason + " while setting up for " + std::string(steps[lost].id)));
        while (++i < steps.size() && needs != kNothing && (steps[i].needs & needs) == needs);
        next = i;
    }
    // In the table's order: steps skipped after a lost worker were listed before those it resumed with.
    std::stable_sort(report.steps.begin(), report.steps.end(),
                     [](const StepResult& a, const StepResult& b) { return IndexOf(a.id) < IndexOf(b.id); });
    report.seconds = NowSeconds() - start;
    return report;
}

} // namespace quorlcheck

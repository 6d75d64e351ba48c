// The front process.
#include "quorlcheck/Front.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "classlib/Handle.h"
#include "classlib/Printf.h"
#include "quorlcheck/Findings.h"
#include "quorlcheck/Output.h"
#include "quorlcheck/Resume.h"
#include "quorlcheck/StepSelection.h"
#include "quorlcheck/Steps.h"
#include "quorlcheck/Wire.h"
#include "quorlcheck/WideText.h"
#include "quorlcheck/WorkerLaunch.h"

namespace quorlcheck
{
namespace
{

// Beyond a wait the worker announced, or between lines outside calls.
constexpr double kGraceSeconds = 10;

// Set by Ctrl+C (or Ctrl+Break): the running worker is ended and the report holds what ran.
std::atomic<bool> g_interrupted{false};

BOOL WINAPI OnConsoleControl(DWORD type) noexcept
{
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE;
    g_interrupted = true;
    return TRUE;
}

double NowSeconds()
{
    return static_cast<double>(::GetTickCount64()) / 1000.0;
}

using classlib::Printf;

// How one worker's run ended.
struct WorkerEnd
{
    wire::StepAssembler steps;
    bool started = false;
    std::string startFailure; // why it could not be started
    bool hung = false;
    bool interrupted = false; // the operator pressed Ctrl+C
    std::string waitingFor;   // what the worker last said it waited for
    double limitSeconds = 0;
    DWORD exitCode = 0;
};

// Runs one worker from step `first`; each step that ends is handed to `onStep` at once, and
// every message the worker sends to `onMessage`.
template <class OnStep, class OnMessage>
WorkerEnd RunOneWorker(const Options& options, std::size_t first, OnStep&& onStep, OnMessage&& onMessage)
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
        onMessage(*message);
        if (message->tag == wire::Tag::Component)
            PrintText("component: " + message->fields[0] + "\n");
        for (std::size_t i = before; i < end.steps.Finished().size(); ++i)
            onStep(end.steps.Finished()[i]);
        double limit = options.timeoutSeconds + kGraceSeconds;
        if (message->tag == wire::Tag::About)
            limit = options.timeoutSeconds;
        else if (message->tag == wire::Tag::Waiting)
        {
            end.waitingFor = message->fields[0];
            limit = wire::NumberOf(message->fields[1]).value_or(options.timeoutSeconds) + kGraceSeconds;
        }
        else if (message->tag == wire::Tag::Begin || message->tag == wire::Tag::Answered)
            end.waitingFor.clear();
        end.limitSeconds = limit;
        deadline = NowSeconds() + limit;
    };
    bool exited = false;
    for (;;)
    {
        DWORD available = 0;
        const bool open = ::PeekNamedPipe(read.get(), nullptr, 0, nullptr, &available, nullptr);
        if (open && available > 0)
        {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (::ReadFile(read.get(), chunk.data(), available, &got, nullptr) && got > 0)
            {
                buffer.append(chunk.data(), got);
                std::size_t newline;
                while ((newline = buffer.find('\n')) != std::string::npos)
                {
                    take(buffer.substr(0, newline));
                    buffer.erase(0, newline + 1);
                }
            }
            continue;
        }
        if (!open || exited)
            break; // everything the worker wrote has been read
        if (g_interrupted)
        {
            end.interrupted = true;
            ::TerminateProcess(processHandle.get(), 1);
            ::WaitForSingleObject(processHandle.get(), 5000);
            break;
        }
        if (::WaitForSingleObject(processHandle.get(), 20) == WAIT_OBJECT_0)
        {
            exited = true; // read what is left, then stop
            continue;
        }
        if (NowSeconds() > deadline)
        {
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

std::size_t IndexOf(std::string_view id)
{
    return IndexOfStep(AllSteps(), id);
}

// The file in which a new worker is handed what the check knows (no file when it knows
// nothing yet); removed when the worker is done.
class HandoverFile
{
public:
    explicit HandoverFile(const wire::Findings& findings)
    {
        if (findings.Empty())
            return; // the first worker starts from nothing
        wchar_t folder[MAX_PATH + 1];
        wchar_t name[MAX_PATH + 1];
        const DWORD size = ::GetTempPathW(MAX_PATH + 1, folder);
        if (size == 0 || size > MAX_PATH || !::GetTempFileNameW(folder, L"qch", 0, name))
            return;
        m_path = name;
        const UniqueFileHandle file(
            ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
        const std::string text = findings.Handover();
        DWORD written = 0;
        if (!file || !::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written != text.size())
            m_path.clear(); // the worker runs without: its steps judge what it sees itself
    }
    HandoverFile(const HandoverFile&) = delete;
    HandoverFile& operator=(const HandoverFile&) = delete;
    ~HandoverFile()
    {
        if (!m_path.empty())
            ::DeleteFileW(m_path.c_str());
    }
    const std::wstring& Path() const noexcept { return m_path; }

private:
    std::wstring m_path;
};

} // namespace

CheckReport RunCheck(const Options& options)
{
    CheckReport report;
    report.tool = "quorlcheck " QUORLCHECK_VERSION;
    report.mode = options.interactive ? "interactive" : "automatic";
    report.started = IsoNow();
    const double start = NowSeconds();
    const auto steps = AllSteps();
    const std::string patterns = Utf8(options.steps);
    const StepSelection selection = SelectSteps(steps, patterns);
    if (!patterns.empty())
        report.mode += ", steps " + patterns;
    // Only the steps asked for are reported; those run for what they judge are left out.
    const auto record = [&](StepResult step) {
        if (const std::size_t index = IndexOf(step.id); index < steps.size() && !selection.Reports(index))
            return;
        PrintStepLine(step, report.steps.size() + 1, selection.ReportedCount());
        report.steps.push_back(std::move(step));
    };
    // What the check knows, handed to each new worker.
    wire::Findings findings;
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    std::size_t next = 0;
    while (next < steps.size())
    {
        const HandoverFile handover(findings);
        Options workerOptions = options;
        workerOptions.handover = handover.Path();
        WorkerEnd end = RunOneWorker(
            workerOptions, next, [&](const StepResult& step) { record(step); },
            [&](const wire::Message& message) { findings.Take(message); });
        if (report.component.empty())
            report.component = end.steps.Component();
        if (!end.started)
        {
            for (std::size_t i = next; i < steps.size(); ++i)
                record(SkippedStep(steps[i], end.startFailure));
            break;
        }
        if (end.steps.IsDone() && !end.hung)
            break;
        end.interrupted = end.interrupted || g_interrupted; // Ctrl+Break may end the worker first
        const WorkerLoss loss{end.hung,
                              end.interrupted,
                              end.limitSeconds,
                              end.steps.PendingCall(),
                              end.waitingFor,
                              end.steps.CrashCode(),
                              static_cast<std::uint32_t>(end.exitCode)};
        std::optional<StepResult> open;
        if (end.steps.Open())
            open = *end.steps.Open();
        // Not in a step: lost while setting up for the one after the last that ended.
        const std::size_t settingUp = end.steps.Finished().empty() ? next : IndexOf(end.steps.Finished().back().id) + 1;
        Resumption after = AfterLoss(steps, loss, std::move(open), settingUp);
        for (StepResult& step : after.steps)
            record(std::move(step));
        if (after.loss)
            findings.Lose(std::move(*after.loss));
        next = after.next;
        if (end.interrupted)
            report.mode += ", interrupted (Ctrl+C)";
    }
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    // In the table's order, whatever order the workers and the policy after a loss recorded them in.
    std::stable_sort(report.steps.begin(), report.steps.end(),
                     [](const StepResult& a, const StepResult& b) { return IndexOf(a.id) < IndexOf(b.id); });
    report.seconds = NowSeconds() - start;
    return report;
}

} // namespace quorlcheck

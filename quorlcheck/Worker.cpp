// The worker process.
#include "quorlcheck/Worker.h"

#include <exception>
#include <map>

#include "quorlcheck/Handover.h"
#include "quorlcheck/Resume.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepSelection.h"
#include "quorlcheck/Steps.h"

namespace quorlcheck
{
namespace
{

// The pipe, for the last words of the unhandled-exception filter.
HANDLE g_pipe = nullptr;

// The code a C++ exception ends a process with (the compiler's exception code).
constexpr DWORD kCppException = 0xE06D7363;

LONG WINAPI ReportAndExit(EXCEPTION_POINTERS* info)
{
    const DWORD code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
    Channel::SendCrash(g_pipe, code);
    ::TerminateProcess(::GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void TerminateReported()
{
    Channel::SendCrash(g_pipe, kCppException);
    ::TerminateProcess(::GetCurrentProcess(), kCppException);
    std::abort();
}

std::string Describe(const Options& options)
{
    if (!options.dll.empty())
        return Utf8(options.dll) + " (unregistered, its own type library)";
    const std::wstring path = RegisteredServerValue(nullptr);
    return "registered QuorlCtrl (" + (path.empty() ? std::string("not registered") : Utf8(path)) + ")";
}

} // namespace

int RunWorker(const Options& options)
{
    // A crash in the component is reported by this process, never by a dialog of the system's.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    g_pipe = options.pipe;
    ::SetUnhandledExceptionFilter(ReportAndExit);
    std::set_terminate(TerminateReported);

    // Ctrl+C is the front's to handle: it ends this worker and reports what ran.
    ::SetConsoleCtrlHandler(nullptr, TRUE);

    Channel channel(options.pipe);
    if (options.firstStep == 0)
        channel.Send(wire::Tag::Component, {Describe(options)});
    // What the workers before this one found; the front keeps it, so a lost handover costs
    // only this worker's view of it.
    const wire::Findings handed =
        options.handover.empty() ? wire::Findings() : ReadHandover(options.handover).value_or(wire::Findings());
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        ComponentUnderCheck component(options, channel);
        component.resumed = options.firstStep > 0;
        TakeOver(component, handed);
        std::map<std::string, std::string> told; // the findings the front has, by name
        for (const wire::Message& kept : KeptMessages(component))
            told[kept.fields[0]] = kept.fields[1];
        const auto steps = AllSteps();
        const StepSelection selection = SelectSteps(steps, Utf8(options.steps));
        for (std::size_t i = static_cast<std::size_t>(options.firstStep); i < steps.size(); ++i)
        {
            if (!selection.Runs(i))
                continue; // --steps left it out, and nothing asked for needs it
            const StepDef& step = steps[i];
            component.during = std::string(step.id);
            const bool ready = component.SetUp(step.needs);
            {
                StepScope scope(channel, step, &NowMilliseconds);
                if (!ready)
                    scope.Skip("cannot run: " + component.SetupProblem());
                else
                    step.run(component, scope);
                // A step that misses what a lost step would have found says which.
                const std::string lost =
                    scope.Current() == Verdict::Skipped
                        ? LostMakers(
                              step.id, [&](wire::Finding finding) { return Misses(component, finding); }, handed)
                        : std::string();
                if (!lost.empty())
                    scope.Skip(lost);
            }
            // What the step found goes to the front before the next step may crash.
            for (const wire::Message& kept : KeptMessages(component))
                if (auto& value = told[kept.fields[0]]; value != kept.fields[1])
                {
                    value = kept.fields[1];
                    channel.Send(kept);
                }
        }
        channel.Send(wire::Tag::Done, {});
        if (!component.uninitialised)
        {
            component.Release();
            if (SUCCEEDED(com))
                ::CoUninitialize();
        }
    }
    return 0;
}

} // namespace quorlcheck

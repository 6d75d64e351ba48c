// Closing as the sample's window closes, the object gone after the last release, COM
// uninitialised; and the calls' latencies over the whole check.
#include <algorithm>

#include "quorlcheck/Session.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck {
namespace {

using quorl::CtrlId;

// A call the programs make from their window's thread: longer than this freezes the window.
constexpr double kSlowCallMs = 1000;

// The loaded component module, when it is loaded in this process.
HMODULE LoadedModule(Session& session)
{
    if (session.LoadedDll())
        return session.LoadedDll();
    return session.ModulePath().empty() ? nullptr : ::GetModuleHandleW(session.ModulePath().c_str());
}

} // namespace

void CheckRelease(Session& session, StepScope& scope)
{
    short result = 0;
    HRESULT hr = session.Call(&scope, CtrlId::UninitDevice, [&] { return session.Ctrl()->UninitDevice(&result); });
    scope.Evidence(Format("UninitDevice -> 0x%08lX, result %d", static_cast<unsigned long>(hr), result));
    if (const auto unadvised = session.Disconnect()) {
        scope.Evidence(Format("Unadvise -> 0x%08lX", static_cast<unsigned long>(*unadvised)));
        if (FAILED(*unadvised))
            scope.Deviate(Format("Unadvise failed (0x%08lX): the programs ignore it", static_cast<unsigned long>(*unadvised)));
    }
    session.Release();
    scope.Evidence("last reference released");
    const HMODULE module = LoadedModule(session);
    if (!module) {
        scope.Deviate("the component's module is not loaded under its registered path: whether the object is gone "
                      "cannot be judged");
        return;
    }
    using CanUnload = HRESULT(WINAPI*)();
    const auto canUnload = reinterpret_cast<CanUnload>(::GetProcAddress(module, "DllCanUnloadNow"));
    if (!canUnload) {
        scope.Deviate("the module exports no DllCanUnloadNow: whether the object is gone cannot be judged");
        return;
    }
    hr = session.Call(&scope, "DllCanUnloadNow", [&] { return canUnload(); });
    scope.Evidence(Format("DllCanUnloadNow -> 0x%08lX", static_cast<unsigned long>(hr)));
    // The programs release the component only as their window closes, just before they end.
    if (hr != S_OK)
        scope.Deviate(Format("the object lives on after its last release (DllCanUnloadNow answered 0x%08lX): the "
                             "programs release it as they end, so neither notices; a program that goes on keeps "
                             "the object and its module loaded",
                             static_cast<unsigned long>(hr)));
    if (session.LoadedDll())
        return;
    ::CoFreeUnusedLibrariesEx(0, 0);
    scope.Evidence(std::string("after CoFreeUnusedLibrariesEx: the module is ")
                   + (::GetModuleHandleW(session.ModulePath().c_str()) ? "still loaded" : "unloaded"));
}

void CheckUninitialise(Session& session, StepScope& scope)
{
    session.Release();
    session.Call(&scope, "CoUninitialize", [] {
        ::CoUninitialize();
        return S_OK;
    });
    session.uninitialised = true;
    scope.Evidence("CoUninitialize returned");
}

void CheckCallTimings(Session& session, StepScope& scope)
{
    auto calls = session.CallTimes();
    if (calls.empty()) {
        scope.Skip("no call was made");
        return;
    }
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    double total = 0;
    for (const auto& call : calls)
        total += call.second;
    scope.Evidence(Format("%zu calls, %.3f ms in all", calls.size(), total));
    for (std::size_t i = 0; i < calls.size() && i < 5; ++i) {
        scope.Evidence(Format("slowest %zu: %s %.3f ms", i + 1, calls[i].first.c_str(), calls[i].second));
        scope.Timing("slowest " + calls[i].first, calls[i].second);
    }
    if (calls.front().second > kSlowCallMs)
        scope.Deviate(Format("%s took %.0f ms: the programs' window does not respond meanwhile", calls.front().first.c_str(),
                             calls.front().second));
}

} // namespace quorlcheck

// Closing as the sample's window closes, the object gone after the last release, COM
// uninitialised; and the calls' latencies over the whole check.
#include <algorithm>

#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

// A call the programs make from their window's thread: longer than this freezes the window.
constexpr double kSlowCallMs = 1000;

// The loaded component module, when it is loaded in this process.
HMODULE LoadedModule(ComponentUnderCheck& component)
{
    if (component.LoadedDll())
        return component.LoadedDll();
    return component.ModulePath().empty() ? nullptr : ::GetModuleHandleW(component.ModulePath().c_str());
}

} // namespace

void CheckRelease(ComponentUnderCheck& component, StepScope& scope)
{
    short result = 0;
    HRESULT hr = component.Call(&scope, CtrlId::UninitDevice, [&] { return component.Ctrl()->UninitDevice(&result); });
    scope.Evidence(Printf("UninitDevice -> %s, result %d", Hresult(hr).c_str(), result));
    if (const auto unadvised = component.Disconnect())
    {
        scope.Evidence(Printf("Unadvise -> %s", Hresult(*unadvised).c_str()));
        if (FAILED(*unadvised))
            scope.Deviate(Printf("Unadvise failed (%s): the programs ignore it", Hresult(*unadvised).c_str()));
    }
    component.Release();
    scope.Evidence("last reference released");
    const HMODULE module = LoadedModule(component);
    if (!module)
    {
        scope.Deviate("the component's module is not loaded under its registered path: whether the object is gone "
                      "cannot be judged");
        return;
    }
    using CanUnload = HRESULT(WINAPI*)();
    const auto canUnload = reinterpret_cast<CanUnload>(::GetProcAddress(module, "DllCanUnloadNow"));
    if (!canUnload)
    {
        scope.Deviate("the module exports no DllCanUnloadNow: whether the object is gone cannot be judged");
        return;
    }
    hr = component.Call(&scope, "DllCanUnloadNow", [&] { return canUnload(); });
    scope.Evidence(Printf("DllCanUnloadNow -> %s", Hresult(hr).c_str()));
    // The programs release the component only as their window closes, just before they end.
    if (hr != S_OK)
        scope.Deviate(Printf("the object lives on after its last release (DllCanUnloadNow answered %s): the "
                             "programs release it as they end, so neither notices; a program that goes on keeps "
                             "the object and its module loaded",
                             Hresult(hr).c_str()));
    if (component.LoadedDll())
        return;
    ::CoFreeUnusedLibrariesEx(0, 0);
    scope.Evidence(std::string("after CoFreeUnusedLibrariesEx: the module is ") +
                   (::GetModuleHandleW(component.ModulePath().c_str()) ? "still loaded" : "unloaded"));
}

void CheckUninitialise(ComponentUnderCheck& component, StepScope& scope)
{
    component.Release();
    component.Call(&scope, "CoUninitialize", [] {
        ::CoUninitialize();
        return S_OK;
    });
    component.uninitialised = true;
    scope.Evidence("CoUninitialize returned");
}

void CheckCallTimings(ComponentUnderCheck& component, StepScope& scope)
{
    auto calls = component.CallTimes();
    if (calls.empty())
    {
        scope.Skip("no call was made");
        return;
    }
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    double total = 0;
    for (const auto& call : calls)
        total += call.second;
    scope.Evidence(Printf("%zu calls, %.3f ms in all", calls.size(), total));
    for (std::size_t i = 0; i < calls.size() && i < 5; ++i)
    {
        scope.Evidence(Printf("slowest %zu: %s %.3f ms", i + 1, calls[i].first.c_str(), calls[i].second));
        scope.Timing("slowest " + calls[i].first, calls[i].second);
    }
    if (calls.front().second > kSlowCallMs)
        scope.Deviate(Printf("%s took %.0f ms: the programs' window does not respond meanwhile",
                             calls.front().first.c_str(), calls.front().second));
}

} // namespace quorlcheck

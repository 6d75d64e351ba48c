// The wrong order: calls the programs make when the operator presses a button at the wrong
// time. A failure code is expected; a success is harmless where the programs ignore the answer.
// What must never happen is a crash or a hang (the front process catches those).
#include "classlib/Bstr.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepFunctions.h"
#include "readerdialog/MatchThreshold.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

// One call with a result code whose answer the programs ignore.
struct IgnoredCall
{
    CtrlId method;
    HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*call)(short*);
};

void CallEach(ComponentUnderCheck& component, StepScope& scope, std::initializer_list<IgnoredCall> calls,
              const char* when)
{
    for (const IgnoredCall& c : calls)
    {
        short result = 0;
        const HRESULT hr = component.Call(&scope, c.method, [&] { return (component.Ctrl()->*c.call)(&result); });
        scope.Evidence(Printf("%s %s -> %s, result %d%s", when, quorl::MethodOf(c.method).name.data(),
                              Hresult(hr).c_str(), result,
                              result < 0 ? " (a failure code)" : " (success; the programs ignore it)"));
    }
}

} // namespace

void CheckCloseBeforeOpen(ComponentUnderCheck& component, StepScope& scope)
{
    CallEach(component, scope, {{CtrlId::CloseDevice, &IQuorlCtrl::CloseDevice}}, "before any open:");
    const HRESULT hr = component.Call(&scope, CtrlId::CloseDeviceEx, [&] { return component.Ctrl()->CloseDeviceEx(); });
    scope.Evidence(Printf("before any open: CloseDeviceEx -> %s", Hresult(hr).c_str()));
}

void CheckStopWithoutStart(ComponentUnderCheck& component, StepScope& scope)
{
    CallEach(component, scope,
             {{CtrlId::StopGetTemplate, &IQuorlCtrl::StopGetTemplate},
              {CtrlId::StopGetFeature, &IQuorlCtrl::StopGetFeature}},
             "nothing started:");
    component.Settle(200);
    const auto events = component.TakeEvents();
    if (!events.empty())
        scope.Fail(Printf("%zu event(s) arrived after stops without a start", events.size()));
}

void CheckEmptyComparison(ComponentUnderCheck& component, StepScope& scope)
{
    CComBSTR empty(L"");
    short score = 0;
    const HRESULT hr = component.Call(&scope, CtrlId::MatchTemplate,
                                      [&] { return component.Ctrl()->MatchTemplate(empty, empty, &score); });
    scope.Evidence(Printf("MatchTemplate(\"\", \"\") -> %s, score %d", Hresult(hr).c_str(), score));
    if (score > kMatchThreshold)
        scope.Deviate(Printf("two empty texts scored %d, a match: the programs compare only after both texts arrived, "
                             "but an empty template and feature would be reported as verified",
                             score));
}

} // namespace quorlcheck

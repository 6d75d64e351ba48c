// The wrong order: calls the programs make when the operator presses a button at the wrong
// time. A failure code is expected; a success is harmless where the programs ignore the answer.
// What must never happen is a crash or a hang (the front process catches those).
#include "classlib/Bstr.h"
#include "quorlcheck/Session.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck {
namespace {

using quorl::CtrlId;

// One call with a result code whose answer the programs ignore.
struct IgnoredCall
{
    CtrlId method;
    HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*call)(short*);
};

void CallEach(Session& session, StepScope& scope, std::initializer_list<IgnoredCall> calls, const char* when)
{
    for (const IgnoredCall& c : calls) {
        short result = 0;
        const HRESULT hr = session.Call(&scope, c.method, [&] { return (session.Ctrl()->*c.call)(&result); });
        scope.Evidence(Format("%s %s -> 0x%08lX, result %d%s", when, quorl::MethodOf(c.method).name.data(),
                              static_cast<unsigned long>(hr), result,
                              result < 0 ? " (a failure code)" : " (success; the programs ignore it)"));
    }
}

} // namespace

void CheckCloseBeforeOpen(Session& session, StepScope& scope)
{
    CallEach(session, scope, {{CtrlId::CloseDevice, &IQuorlCtrl::CloseDevice}}, "before any open:");
    const HRESULT hr = session.Call(&scope, CtrlId::CloseDeviceEx, [&] { return session.Ctrl()->CloseDeviceEx(); });
    scope.Evidence(Format("before any open: CloseDeviceEx -> 0x%08lX", static_cast<unsigned long>(hr)));
}

void CheckStopWithoutStart(Session& session, StepScope& scope)
{
    CallEach(session, scope,
             {{CtrlId::StopGetTemplate, &IQuorlCtrl::StopGetTemplate}, {CtrlId::StopGetFeature, &IQuorlCtrl::StopGetFeature}},
             "nothing started:");
    session.Settle(200);
    const auto events = session.TakeEvents();
    if (!events.empty())
        scope.Fail(Format("%zu event(s) arrived after stops without a start", events.size()));
}

void CheckEmptyComparison(Session& session, StepScope& scope)
{
    CComBSTR empty(L"");
    short score = 0;
    const HRESULT hr = session.Call(&scope, CtrlId::MatchTemplate, [&] { return session.Ctrl()->MatchTemplate(empty, empty, &score); });
    scope.Evidence(Format("MatchTemplate(\"\", \"\") -> 0x%08lX, score %d", static_cast<unsigned long>(hr), score));
    if (score > 50)
        scope.Deviate(Format("two empty texts scored %d, a match: the programs compare only after both texts arrived, "
                             "but an empty template and feature would be reported as verified",
                             score));
}

} // namespace quorlcheck

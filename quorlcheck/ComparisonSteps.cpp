// Comparison: the enrolled template against the captured feature, and two texts that cannot match.
#include "classlib/Bstr.h"
#include "component/QuorlDispIds.h"
#include "quorlcheck/EventShape.h"
#include "quorlcheck/Session.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck {
namespace {

using quorl::CtrlId;

// A score above this is a match, as both programs read it.
constexpr short kMatchAbove = 50;

short Compare(Session& session, StepScope& scope, const std::wstring& templ, const std::wstring& feature, const char* what)
{
    CComBSTR t(templ);
    CComBSTR f(feature);
    short score = 0;
    const double start = NowMilliseconds();
    const HRESULT hr = session.Call(&scope, CtrlId::MatchTemplate, [&] { return session.Ctrl()->MatchTemplate(t, f, &score); });
    scope.Evidence(Format("MatchTemplate(%s) -> 0x%08lX, score %d, %.3f ms", what, static_cast<unsigned long>(hr), score,
                          NowMilliseconds() - start));
    return score;
}

// Interactive: a feature of another finger, captured as the programs capture one.
std::optional<std::wstring> OtherFinger(Session& session, StepScope& scope)
{
    session.Settle(50);
    session.TakeEvents();
    short result = 0;
    session.Call(&scope, CtrlId::StartGetFeature, [&] { return session.Ctrl()->StartGetFeature(&result); });
    if (result < 0)
        return std::nullopt;
    session.Prompt("Swipe a different finger");
    std::optional<std::wstring> text;
    const WaitEnd end = session.WaitForEvents(
        [&] {
            for (const RawEvent& e : session.TakeEvents())
                if (e.id == DISPID_ONFEATUREREADY && ShapeProblem(e).empty())
                    text = ReadyTextOf(e);
            return text.has_value();
        },
        "OnFeatureReady of a different finger", session.EventSeconds());
    session.Call(&scope, CtrlId::StopGetFeature, [&] { return session.Ctrl()->StopGetFeature(&result); });
    if (end == WaitEnd::Skipped)
        scope.Skip("skipped by the operator");
    return text;
}

} // namespace

void CheckMatch(Session& session, StepScope& scope)
{
    if (!session.templateText || !session.featureText) {
        scope.Skip(!session.templateText ? session.Missing("no template", "enrolment.template")
                                         : session.Missing("no feature", "capture.feature"));
        return;
    }
    const short score = Compare(session, scope, *session.templateText, *session.featureText, "template, feature");
    if (score <= kMatchAbove)
        scope.Fail(Format("the template and the feature of the same finger scored %d: the programs report "
                          "\"Verify failure\" with %d as the error code",
                          score, score));
}

void CheckMismatch(Session& session, StepScope& scope)
{
    if (!session.templateText) {
        scope.Skip(session.Missing("no template", "enrolment.template"));
        return;
    }
    if (session.Settings().interactive) {
        const auto other = OtherFinger(session, scope);
        if (scope.Current() == Verdict::Skipped)
            return;
        if (!other) {
            scope.Fail("no feature of the different finger arrived");
            return;
        }
        const short score = Compare(session, scope, *session.templateText, *other, "template, another finger's feature");
        if (score > kMatchAbove)
            scope.Fail(Format("a different finger scored %d, a match", score));
        return;
    }
    // Without an operator: a text that is no feature at all, the same in every run (a
    // recorded check replays only the calls it made as they were made).
    const std::wstring notAFeature = L"QUORLCHECK-NOT-A-FEATURE";
    const short score = Compare(session, scope, *session.templateText, notAFeature, "template, a text that is no feature");
    if (score > kMatchAbove)
        scope.Deviate(Format("a text that is no feature scored %d against the template, a match: the programs "
                             "would report it verified (with a real reader, run --interactive to compare "
                             "a different finger)",
                             score));
}

} // namespace quorlcheck

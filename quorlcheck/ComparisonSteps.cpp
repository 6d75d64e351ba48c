// Comparison: the enrolled template against the captured feature, and two texts that cannot match.
#include "classlib/Bstr.h"
#include "component/QuorlDispIds.h"
#include "quorlcheck/EventShape.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepFunctions.h"
#include "readerdialog/MatchThreshold.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

short Compare(ComponentUnderCheck& component, StepScope& scope, const std::wstring& templ, const std::wstring& feature,
              const char* what)
{
    CComBSTR t(templ);
    CComBSTR f(feature);
    short score = 0;
    const double start = NowMilliseconds();
    const HRESULT hr =
        component.Call(&scope, CtrlId::MatchTemplate, [&] { return component.Ctrl()->MatchTemplate(t, f, &score); });
    scope.Evidence(Printf("MatchTemplate(%s) -> %s, score %d, %.3f ms", what, Hresult(hr).c_str(), score,
                          NowMilliseconds() - start));
    return score;
}

// Interactive: a feature of another finger, captured as the programs capture one.
std::optional<std::wstring> OtherFinger(ComponentUnderCheck& component, StepScope& scope)
{
    component.Settle(50);
    component.TakeEvents();
    short result = 0;
    component.Call(&scope, CtrlId::StartGetFeature, [&] { return component.Ctrl()->StartGetFeature(&result); });
    if (result < 0)
        return std::nullopt;
    component.Prompt("Swipe a different finger");
    std::optional<std::wstring> text;
    const WaitEnd end = component.WaitForEvents(
        [&] {
            for (const RawEvent& e : component.TakeEvents())
                if (e.id == DISPID_ONFEATUREREADY && ShapeProblem(e).empty())
                    text = ReadyTextOf(e);
            return text.has_value();
        },
        "OnFeatureReady of a different finger", component.EventSeconds());
    component.Call(&scope, CtrlId::StopGetFeature, [&] { return component.Ctrl()->StopGetFeature(&result); });
    if (end == WaitEnd::Skipped)
        scope.Skip("skipped by the operator");
    return text;
}

} // namespace

void CheckMatch(ComponentUnderCheck& component, StepScope& scope)
{
    if (!component.templateText || !component.featureText)
    {
        scope.Skip(!component.templateText ? component.Missing("no template", "enrolment.template")
                                           : component.Missing("no feature", "capture.feature"));
        return;
    }
    const short score = Compare(component, scope, *component.templateText, *component.featureText, "template, feature");
    if (score <= kMatchThreshold)
        scope.Fail(Printf("the template and the feature of the same finger scored %d: the programs report "
                          "\"Verify failure\" with %d as the error code",
                          score, score));
}

void CheckMismatch(ComponentUnderCheck& component, StepScope& scope)
{
    if (!component.templateText)
    {
        scope.Skip(component.Missing("no template", "enrolment.template"));
        return;
    }
    if (component.Options().interactive)
    {
        const auto other = OtherFinger(component, scope);
        if (scope.Current() == Verdict::Skipped)
            return;
        if (!other)
        {
            scope.Fail("no feature of the different finger arrived");
            return;
        }
        const short score =
            Compare(component, scope, *component.templateText, *other, "template, another finger's feature");
        if (score > kMatchThreshold)
            scope.Fail(Printf("a different finger scored %d, a match", score));
        return;
    }
    // Without an operator: a text that is no feature at all, the same in every run (a
    // recorded check replays only the calls it made as they were made).
    const std::wstring notAFeature = L"QUORLCHECK-NOT-A-FEATURE";
    const short score =
        Compare(component, scope, *component.templateText, notAFeature, "template, a text that is no feature");
    if (score > kMatchThreshold)
        scope.Deviate(Printf("a text that is no feature scored %d against the template, a match: the programs "
                             "would report it verified (with a real reader, run --interactive to compare "
                             "a different finger)",
                             score));
}

} // namespace quorlcheck

// Enrolment and capture: start, the swipe events and the ready event in the expected order,
// stop. Both run the same way, each from its row.
#include "component/QuorlDispIds.h"
#include "quorlcheck/EventShape.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

struct CaptureKind
{
    const char* what; // "enrolment", "capture"
    CtrlId start;
    HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*startCall)(short*);
    CtrlId stop;
    HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*stopCall)(short*);
    DISPID ready;
    DISPID otherReady;
    const char* intro;   // interactive mode: said before the first swipe is asked for
    const char* prompt;  // interactive mode: asks for the swipe of the component's next step ("%d")
    const char* refusal; // what the sample logs when start fails
    std::optional<std::wstring> ComponentUnderCheck::*keep;
};

constexpr CaptureKind kEnrolment{"enrolment",
                                 CtrlId::StartGetTemplate,
                                 &IQuorlCtrl::StartGetTemplate,
                                 CtrlId::StopGetTemplate,
                                 &IQuorlCtrl::StopGetTemplate,
                                 DISPID_ONTEMPLATEREADY,
                                 DISPID_ONFEATUREREADY,
                                 "Enrolment: the component numbers each swipe and says when the template is complete "
                                 "(the programs ask for at least three swipes)",
                                 "Swipe the same finger (step %d)",
                                 "the sample logs that enrolment could not start",
                                 &ComponentUnderCheck::templateText};
constexpr CaptureKind kCapture{"capture",
                               CtrlId::StartGetFeature,
                               &IQuorlCtrl::StartGetFeature,
                               CtrlId::StopGetFeature,
                               &IQuorlCtrl::StopGetFeature,
                               DISPID_ONFEATUREREADY,
                               DISPID_ONTEMPLATEREADY,
                               "Capture: the component says when the feature is complete",
                               "Swipe the same finger again (step %d)",
                               "the sample logs that capture could not start",
                               &ComponentUnderCheck::featureText};

// Checks what arrived, in order: each event's shape, the swipes before the one ready event.
void JudgeEvents(const CaptureKind& kind, const std::vector<RawEvent>& events, StepScope& scope)
{
    const std::string readyName = EventName(kind.ready);
    int swipes = 0;
    int readies = 0;
    for (const RawEvent& event : events)
    {
        const std::string name = EventName(event.id);
        if (event.id != DISPID_ONSWIPEIMAGE && event.id != DISPID_ONFEATUREREADY && event.id != DISPID_ONTEMPLATEREADY)
        {
            scope.Deviate(name + " is not one of the three events: the programs ignore it");
            continue;
        }
        const std::string problem = ShapeProblem(event);
        if (!problem.empty())
        {
            scope.Evidence(problem);
            scope.Fail(problem);
            continue;
        }
        if (event.id == kind.otherReady)
        {
            scope.Fail(name + " arrived during " + kind.what + ": the programs take it as the other kind of text");
            continue;
        }
        if (event.id == kind.ready)
        {
            ++readies;
            if (swipes == 0)
                scope.Deviate(readyName + " arrived before any OnSwipeImage: the programs log its text as ready "
                                          "before the swipes, and keep it");
            const auto text = ReadyTextOf(event);
            scope.Evidence(Printf("%s: %s", readyName.c_str(),
                                  text ? Printf("text of %zu characters", text->size()).c_str() : "null text"));
            if (!text)
                scope.Fail(readyName + "'s text is null: the programs keep the text they had");
            else if (text->empty())
                scope.Deviate(readyName + "'s text is empty: the programs keep it and pass it to MatchTemplate");
            continue;
        }
        const SwipeArgs swipe = SwipeOf(event);
        scope.Evidence(Printf("OnSwipeImage: step %d, quality %d, %d x %d, length %ld%s", swipe.step, swipe.quality,
                              swipe.width, swipe.height, swipe.length, swipe.image ? "" : ", null image"));
        if (swipe.step == -1)
            continue; // the programs ignore it
        if (readies > 0)
            scope.Deviate("OnSwipeImage arrived after " + readyName +
                          ": the programs log and show the swipe after the text they kept");
        ++swipes;
        if (swipe.step < 1)
            scope.Deviate(Printf("step %d: the programs log it as it is", swipe.step));
        if (swipe.quality < 0 || swipe.quality > 15)
            scope.Deviate(
                Printf("quality %d is outside 0 to 15: the programs log it as another quality problem", swipe.quality));
    }
    if (readies > 1)
        scope.Deviate(Printf("%s arrived %d times: the programs keep the last text", readyName.c_str(), readies));
}

// The swipes the programs take so far, and the step the component will give the next one:
// one after the last it numbered (counted when it numbers none).
struct SwipesSoFar
{
    int swipes;
    int next;
};

SwipesSoFar NextStep(const std::vector<RawEvent>& events)
{
    int swipes = 0;
    int last = 0;
    for (const RawEvent& event : events)
    {
        if (event.id != DISPID_ONSWIPEIMAGE || !ShapeProblem(event).empty())
            continue;
        const short step = SwipeOf(event).step;
        if (step == -1)
            continue; // the programs ignore it
        ++swipes;
        last = step;
    }
    return {swipes, last >= 1 ? last + 1 : swipes + 1};
}

void RunCapture(const CaptureKind& kind, ComponentUnderCheck& component, StepScope& scope)
{
    component.Settle(50);
    component.TakeEvents(); // whatever came before belongs to earlier steps
    IQuorlCtrl* ctrl = component.Ctrl();
    const char* startName = quorl::MethodOf(kind.start).name.data();
    short result = 0;
    HRESULT hr = component.Call(&scope, kind.start, [&] { return (ctrl->*kind.startCall)(&result); });
    const double started = NowMilliseconds();
    scope.Evidence(Printf("%s -> %s, result %d", startName, Hresult(hr).c_str(), result));
    if (result < 0)
    {
        scope.Fail(Printf("%s answered result %d: %s", startName, result, kind.refusal));
        return;
    }
    std::vector<RawEvent> events;
    // Interactive mode: each swipe asked for by the step the component will number it with.
    int promptedAfter = -1; // the swipes there were at the last prompt
    const auto promptNext = [&] {
        const SwipesSoFar so = NextStep(events);
        if (so.swipes > promptedAfter)
        {
            promptedAfter = so.swipes;
            component.Prompt(Printf(kind.prompt, so.next));
        }
    };
    component.Prompt(kind.intro);
    promptNext();
    // Each event is awaited as long as one may take: a slow reader, or a person, may take
    // longer than that for the whole enrolment.
    const double seconds = component.EventSeconds();
    const WaitEnd end = component.WaitForEvents(
        [&] {
            for (RawEvent& e : component.TakeEvents())
                events.push_back(std::move(e));
            for (const RawEvent& e : events)
                if (e.id == kind.ready)
                    return true;
            promptNext();
            return false;
        },
        EventName(kind.ready), seconds);
    if (end == WaitEnd::Met)
        component.Settle(150); // a swipe that comes after the ready event is caught here
    for (RawEvent& e : component.TakeEvents())
        events.push_back(std::move(e));
    short stopped = 0;
    hr = component.Call(&scope, kind.stop, [&] { return (ctrl->*kind.stopCall)(&stopped); });
    scope.Evidence(Printf("%s -> %s, result %d", quorl::MethodOf(kind.stop).name.data(), Hresult(hr).c_str(), stopped));
    if (end == WaitEnd::Skipped)
    {
        scope.Skip("skipped by the operator");
        return;
    }
    JudgeEvents(kind, events, scope);
    if (end == WaitEnd::TimedOut)
        scope.Fail(events.empty() ? Printf("no event within %.0f s after %s", seconds, startName)
                                  : Printf("no %s within %.0f s of the event before (%zu events came)",
                                           EventName(kind.ready).c_str(), seconds, events.size()));
    if (!events.empty())
    {
        scope.Timing(Printf("%s to its first event", startName), events.front().atMilliseconds - started);
        const double span = events.back().atMilliseconds - events.front().atMilliseconds;
        if (events.size() > 1 && span > 0)
            scope.Rate("events per second", (events.size() - 1) * 1000.0 / span);
    }
    for (const RawEvent& e : events)
        if (e.id == kind.ready && ShapeProblem(e).empty() && ReadyTextOf(e))
            component.*kind.keep = ReadyTextOf(e);
}

} // namespace

void CheckEnrolment(ComponentUnderCheck& component, StepScope& scope)
{
    RunCapture(kEnrolment, component, scope);
}

void CheckFeatureCapture(ComponentUnderCheck& component, StepScope& scope)
{
    RunCapture(kCapture, component, scope);
}

} // namespace quorlcheck

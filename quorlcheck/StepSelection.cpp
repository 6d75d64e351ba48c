// Which steps a check runs and reports.
#include "quorlcheck/StepSelection.h"

#include <algorithm>

#include "quorlcheck/Resume.h"

namespace quorlcheck
{
namespace
{

// Steps that judge the events earlier steps brought (what the front keeps of a check holds
// no swipe of its own making): the enrolment's and the capture's run before them.
constexpr std::string_view kEventJudges[] = {"images.swipes", "threads.events"};
constexpr std::string_view kEventMakers[] = {"enrolment.template", "capture.feature"};
// Both programs list the readers when they start, before any other call: every step after
// the enumeration sees what it found (the sample refuses to open without a reader listed, and
// selects a model by its sorted list of names).
constexpr std::string_view kEnumeration = "enumeration.count";
constexpr std::string_view kNamesFor[] = {"opening.by_model"};
constexpr std::string_view kNames = "enumeration.names";

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

template <std::size_t n> bool Among(const std::string_view (&ids)[n], std::string_view id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The steps that must run before step `i` for it to judge what the programs would see.
std::vector<std::string_view> Before(std::span<const StepDef> steps, std::size_t i)
{
    const std::string_view id = steps[i].id;
    std::vector<std::string_view> before = MakersUsedBy(id);
    if (Among(kEventJudges, id))
        before.insert(before.end(), std::begin(kEventMakers), std::end(kEventMakers));
    if (i > IndexOfStep(steps, kEnumeration))
        before.push_back(kEnumeration);
    if (Among(kNamesFor, id))
        before.push_back(kNames);
    return before;
}

} // namespace

bool StepIdMatches(std::string_view pattern, std::string_view id) noexcept
{
    // Greedy with backtracking to the last star: enough for ids of a few dozen characters.
    std::size_t p = 0, s = 0, star = std::string_view::npos, mark = 0;
    while (s < id.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            mark = s;
        }
        else if (p < pattern.size() && pattern[p] == id[s])
        {
            ++p;
            ++s;
        }
        else if (star != std::string_view::npos)
        {
            p = star + 1;
            s = ++mark;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::size_t StepSelection::ReportedCount() const
{
    return static_cast<std::size_t>(std::count(roles.begin(), roles.end(), StepRole::Reported));
}

StepSelection SelectSteps(std::span<const StepDef> steps, std::string_view patterns)
{
    StepSelection selection;
    if (Trimmed(patterns).empty())
    {
        selection.roles.assign(steps.size(), StepRole::Reported);
        return selection;
    }
    selection.roles.assign(steps.size(), StepRole::Left);
    while (true)
    {
        const std::size_t comma = patterns.find(',');
        const std::string_view pattern = Trimmed(patterns.substr(0, comma));
        bool named = false;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (!pattern.empty() && StepIdMatches(pattern, steps[i].id))
            {
                selection.roles[i] = StepRole::Reported;
                named = true;
            }
        if (!named && selection.error.empty())
            selection.error = pattern.empty() ? std::string("an empty step pattern")
                                              : "no step matches \"" + std::string(pattern) + "\"";
        if (comma == std::string_view::npos)
            break;
        patterns.remove_prefix(comma + 1);
    }
    // What a reported step judges, run before it; the steps before those, in turn.
    for (bool added = true; added;)
    {
        added = false;
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            if (selection.roles[i] == StepRole::Left)
                continue;
            for (const std::string_view maker : Before(steps, i))
            {
                const std::size_t m = IndexOfStep(steps, maker);
                if (m < steps.size() && selection.roles[m] == StepRole::Left)
                {
                    selection.roles[m] = StepRole::Silent;
                    added = true;
                }
            }
        }
    }
    return selection;
}

} // namespace quorlcheck

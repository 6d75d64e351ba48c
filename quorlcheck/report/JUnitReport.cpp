#include "quorlcheck/report/JUnitReport.h"

#include "quorlcheck/report/MarkupEscape.h"
#include "quorlcheck/report/Numbers.h"
#include "quorlcheck/report/Verdicts.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlcheck
{

namespace
{

// Steps without a group share a suite with steps whose group really has this name.
constexpr std::string_view kNoGroup = "ungrouped";

using Attributes = std::vector<std::pair<std::string_view, std::string>>;

// A <property>: its name is made from the step's id, so it owns its text.
struct Property
{
    std::string name, value;
};

// Only the values are escaped, so the tag name and the keys must be valid XML names already. With
// `empty` false the element stays open and the caller has to append its closing tag.
std::string Tag(std::string_view name, const Attributes& attributes, bool empty)
{
    // Appended piece by piece: GCC 12 warns (-Wrestrict) about "literal" + std::string&&.
    std::string tag(1, '<');
    tag.append(name);
    for (const auto& [key, value] : attributes)
        tag.append(1, ' ').append(key).append("=\"").append(EscapeAttribute(value)).append(1, '"');
    return tag.append(empty ? "/>" : ">");
}

// The start as the JUnit schema has its timestamps, "2026-12-18T04:10:00" (no zone; the
// check records UTC), or empty when `started` does not begin with one.
std::string Timestamp(std::string_view started)
{
    // A 0 stands for any digit and the other characters for themselves. "2026-12-18T04:10:00Z"
    // matches and loses its Z, while a space in place of the T gives an empty result at index 10.
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    // Checked first because the loop below indexes `started` up to the length of the shape.
    if (started.size() < kShape.size())
        return {};
    for (std::size_t i = 0; i < kShape.size(); ++i)
    {
        // isdigit is undefined for negative values, which a plain char can hold for bytes above
        // 0x7F; hence the cast.
        const bool digit = std::isdigit(static_cast<unsigned char>(started[i])) != 0;
        if (kShape[i] == '0' ? !digit : started[i] != kShape[i])
            return {};
    }
    return std::string(started.substr(0, kShape.size()));
}

std::string_view GroupOf(const StepResult& step)
{
    return step.group.empty() ? kNoGroup : step.group;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line) += '\n';
    return text;
}

// What a CI page shows under a case: the verdict and message of a step that passed, so
// that a deviation is seen (a failure and a skip carry their message in their own
// element), then the evidence.
std::string CaseOutput(const StepResult& step)
{
    std::string out;
    if (step.verdict == Verdict::Deviation || (step.verdict == Verdict::Pass && !step.message.empty()))
    {
        out.append(WordsOf(step.verdict).word);
        if (!step.message.empty())
            out.append(": ").append(step.message);
        out += '\n';
    }
    out.append(Lines(step.evidence));
    return out;
}

// A step's values for machines, named after the step.
std::vector<Property> StepProperties(const StepResult& step)
{
    const std::string id = step.id + ' ';
    std::vector<Property> properties{{id + "title", step.title}};
    if (step.verdict == Verdict::Deviation)
        properties.push_back({id + "deviation", step.message});
    for (const Timing& timing : step.timings)
        properties.push_back({id + "timing (ms): " + timing.what, Exact(timing.milliseconds)});
    for (const Rate& rate : step.rates)
        properties.push_back({id + "rate (per second): " + rate.what, Exact(rate.perSecond)});
    for (const CapturedImage& image : step.images)
        properties.push_back({id + "image", image.label + " (" + std::to_string(image.width) + " x " +
                                                std::to_string(image.height) + ")" +
                                                (image.savedFile.empty() ? "" : ", saved as " + image.savedFile)});
    return properties;
}

struct Totals
{
    int tests = 0, failures = 0, skipped = 0;
    double seconds = 0;

    void Add(const StepResult& step)
    {
        ++tests;
        failures += step.verdict == Verdict::Failure;
        skipped += step.verdict == Verdict::Skipped;
        seconds += step.seconds;
    }
    // The counts <testsuites> may have; a suite adds its skipped count.
    Attributes Counts(std::string name) const
    {
        return {{"name", std::move(name)},
                {"tests", std::to_string(tests)},
                {"failures", std::to_string(failures)},
                {"errors", "0"}};
    }
};

class Writer
{
public:
    explicit Writer(const CheckReport& report) : m_report(report), m_timestamp(Timestamp(report.started)) {}

    std::string Document()
    {
        std::vector<std::string_view> groups;
        Totals all;
        for (const StepResult& step : m_report.steps)
        {
            all.Add(step);
            if (std::find(groups.begin(), groups.end(), GroupOf(step)) == groups.end())
                groups.push_back(GroupOf(step));
        }
        Attributes attributes = all.Counts("quorlcheck");
        attributes.emplace_back("time", JUnitSeconds(m_report.seconds));
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Tag("testsuites", attributes, false) + '\n';
        for (std::string_view group : groups)
            Suite(group);
        return m_out += "</testsuites>\n";
    }

private:
    void Write(const Property& property)
    {
        m_out += "      " + Tag("property", {{"name", property.name}, {"value", property.value}}, true) + '\n';
    }

    void Suite(std::string_view group)
    {
        Totals totals;
        for (const StepResult& step : m_report.steps)
            if (GroupOf(step) == group)
                totals.Add(step);
        Attributes attributes = totals.Counts(std::string(group));
        attributes.emplace_back("skipped", std::to_string(totals.skipped));
        attributes.emplace_back("time", JUnitSeconds(totals.seconds));
        if (!m_timestamp.empty())
            attributes.emplace_back("timestamp", m_timestamp);
        m_out += "  " + Tag("testsuite", attributes, false) + "\n    <properties>\n";
        for (const Property& property : {Property{"tool", m_report.tool}, Property{"component", m_report.component},
                                         Property{"mode", m_report.mode}, Property{"started", m_report.started}})
            Write(property);
        for (const StepResult& step : m_report.steps)
            if (GroupOf(step) == group)
                for (const Property& property : StepProperties(step))
                    Write(property);
        m_out += "    </properties>\n";
        for (const StepResult& step : m_report.steps)
            if (GroupOf(step) == group)
                Case(step, group);
        m_out += "  </testsuite>\n";
    }

    void Case(const StepResult& step, std::string_view group)
    {
        m_out += "    " +
                 Tag("testcase",
                     {{"classname", "quorlcheck." + std::string(group)},
                      {"name", step.id},
                      {"time", JUnitSeconds(step.seconds)}},
                     false) +
                 '\n';
        const auto why = [&](std::string_view otherwise) {
            return step.message.empty() ? std::string(otherwise) : step.message;
        };
        if (step.verdict == Verdict::Failure)
            m_out += "      " + Tag("failure", {{"message", why(step.title)}, {"type", "failure"}}, false) +
                     EscapeText(Lines(step.evidence)) + "</failure>\n";
        else
        {
            if (step.verdict == Verdict::Skipped)
                m_out += "      " + Tag("skipped", {{"message", why("skipped")}}, true) + '\n';
            if (const std::string output = CaseOutput(step); !output.empty())
                m_out += "      <system-out>" + EscapeText(output) + "</system-out>\n";
        }
        m_out += "    </testcase>\n";
    }

    const CheckReport& m_report;
    const std::string m_timestamp;
    std::string m_out;
};

} // namespace

std::string JUnitXml(const CheckReport& report)
{
    return Writer(report).Document();
}

} // namespace quorlcheck

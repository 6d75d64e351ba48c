// The JUnit file's shape for small reports. The sample report's file is read by real XML
// parsers and validated against the junit-10 schema's rules too (check_junit.py).
#include "quorlcheck/report/JUnitReport.h"

#include "tests/quorlcheck/report/SampleReport.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlcheck
{
namespace
{

using sample::MakeStep;

// The text from the first `from` on to the end of the first `to` after it, or empty.
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t start = text.find(from);
    const std::size_t end = start == std::string::npos ? start : text.find(to, start);
    return end == std::string::npos ? std::string() : text.substr(start, end + to.size() - start);
}

TEST(JUnitReport, SuitesInOrderOfFirstAppearanceWithTheirOwnTotals)
{
    CheckReport report{"quorlcheck 1.0.0", "x.dll", "automatic", "2026-12-18T04:10:00Z", 3.5, {}};
    report.steps = {
        MakeStep("b.one", "Beta", "t", Verdict::Pass, "", {}, 0.25),
        MakeStep("a.one", "Alpha", "t", Verdict::Failure, "broke", {"called X", "saw Y"}, 1),
        MakeStep("b.two", "Beta", "t", Verdict::Skipped, "not run", {}, 0),
        MakeStep("n.one", "", "t", Verdict::Deviation, "odd", {}, 0.5),
    };
    const std::string xml = JUnitXml(report);
    // No skipped count and no timestamp on the file: the schema allows them on suites only.
    EXPECT_NE(xml.find("<testsuites name=\"quorlcheck\" tests=\"4\" failures=\"1\" errors=\"0\" time=\"3.500\">"),
              std::string::npos)
        << xml;
    const std::size_t beta = xml.find("<testsuite name=\"Beta\" tests=\"2\" failures=\"0\" errors=\"0\" skipped=\"1\" "
                                      "time=\"0.250\" timestamp=\"2026-12-18T04:10:00\">");
    const std::size_t alpha =
        xml.find("<testsuite name=\"Alpha\" tests=\"1\" failures=\"1\" errors=\"0\" skipped=\"0\" "
                 "time=\"1.000\"");
    const std::size_t ungrouped = xml.find("<testsuite name=\"ungrouped\" tests=\"1\" failures=\"0\"");
    ASSERT_NE(beta, std::string::npos) << xml;
    ASSERT_NE(alpha, std::string::npos) << xml;
    ASSERT_NE(ungrouped, std::string::npos) << xml;
    EXPECT_LT(beta, alpha);
    EXPECT_LT(alpha, ungrouped);
    // Both of Beta's cases in its one suite, before Alpha's.
    EXPECT_LT(xml.find("name=\"b.two\""), alpha);
    EXPECT_NE(Between(xml, "<testcase classname=\"quorlcheck.Alpha\" name=\"a.one\" time=\"1.000\">", "</testcase>")
                  .find("<failure message=\"broke\" type=\"failure\">called X\nsaw Y\n</failure>"),
              std::string::npos)
        << xml;
    EXPECT_NE(Between(xml, "name=\"b.two\"", "</testcase>").find("<skipped message=\"not run\"/>"), std::string::npos);
    EXPECT_NE(Between(xml, "<testsuite name=\"ungrouped\"", "</properties>")
                  .find("<property name=\"n.one deviation\" value=\"odd\"/>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(Between(xml, "name=\"b.one\"", "</testcase>").find("<failure"), std::string::npos);
}

// A start that is not an ISO 8601 time gives no timestamp attribute (parsers reject a
// malformed one), but stays in the suites' properties.
TEST(JUnitReport, TimestampOnlyFromAnIsoStart)
{
    for (const char* started : {"", "yesterday", "2026-12-18 04:10:00", "2026-12-18T04:10"})
    {
        CheckReport report{"t", "c", "m", started, 0, {MakeStep("a", "G", "t", Verdict::Pass)}};
        const std::string xml = JUnitXml(report);
        EXPECT_EQ(xml.find("timestamp="), std::string::npos) << started;
        EXPECT_NE(xml.find("<property name=\"started\" value=\"" + std::string(started) + "\"/>"), std::string::npos);
    }
}

// A failure without a message takes its title; one without evidence still has a text; the
// evidence of a passing step is its output; timings and rates are numbers a machine reads.
TEST(JUnitReport, MessagesEvidenceAndMeasures)
{
    StepResult measured = MakeStep("m", "G", "measured", Verdict::Pass, "", {"line <1>"}, 0);
    measured.timings = {{"OpenDeviceEx", 12.5}};
    measured.rates = {{"events per second", 6.4}};
    measured.images = {{"press 1", "c:\\7-1.bmp", 256, 360, {}}};
    CheckReport report{"t", "c", "m", "", 0, {MakeStep("f", "G", "title as message", Verdict::Failure), measured}};
    const std::string xml = JUnitXml(report);
    EXPECT_NE(xml.find("<failure message=\"title as message\" type=\"failure\"></failure>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<system-out>line &lt;1&gt;\n</system-out>"), std::string::npos) << xml;
    // In the suite's properties, named after the step: a case may hold none.
    const std::string properties = Between(xml, "<properties>", "</properties>");
    EXPECT_NE(properties.find("<property name=\"m title\" value=\"measured\"/>"), std::string::npos) << xml;
    EXPECT_NE(properties.find("<property name=\"m timing (ms): OpenDeviceEx\" value=\"12.5\"/>"), std::string::npos);
    EXPECT_NE(properties.find("<property name=\"m rate (per second): events per second\" value=\"6.4\"/>"),
              std::string::npos);
    EXPECT_NE(properties.find("<property name=\"m image\" value=\"press 1 (256 x 360), saved as c:\\7-1.bmp\"/>"),
              std::string::npos);
}

// What stands inside a step's <testcase>, for each verdict: never properties; the message of
// a deviation, and of a pass that has one, first in its output, where CI pages show it.
TEST(JUnitReport, CaseContentForEachVerdict)
{
    const struct
    {
        const char* what;
        StepResult step;
        std::string content; // between the case's start tag and its end tag
    } cases[] = {
        {"a plain pass: nothing", MakeStep("s", "G", "t", Verdict::Pass), ""},
        {"a pass with a message and evidence", MakeStep("s", "G", "t", Verdict::Pass, "fine", {"saw <X>"}),
         "      <system-out>PASS: fine\nsaw &lt;X&gt;\n</system-out>\n"},
        {"a deviation", MakeStep("s", "G", "t", Verdict::Deviation, "count 0 & a reader", {"saw X", "then Y"}),
         "      <system-out>DEVIATION: count 0 &amp; a reader\nsaw X\nthen Y\n</system-out>\n"},
        {"a deviation without a message still says so", MakeStep("s", "G", "t", Verdict::Deviation),
         "      <system-out>DEVIATION\n</system-out>\n"},
        {"a failure: its evidence in the failure", MakeStep("s", "G", "t", Verdict::Failure, "broke", {"saw X"}),
         "      <failure message=\"broke\" type=\"failure\">saw X\n</failure>\n"},
        {"a skip: the reason in it, the evidence after",
         MakeStep("s", "G", "t", Verdict::Skipped, "needs a", {"saw X"}),
         "      <skipped message=\"needs a\"/>\n      <system-out>saw X\n</system-out>\n"},
    };
    for (const auto& c : cases)
    {
        StepResult step = c.step;
        step.timings = {{"Call", 1}};
        step.rates = {{"events", 2}};
        step.images = {{"press", "", 1, 1, {0}}};
        const std::string xml = JUnitXml(CheckReport{"t", "c", "m", "", 0, {step}});
        const std::string start = "<testcase classname=\"quorlcheck.G\" name=\"s\" time=\"0.000\">\n";
        const std::string body = Between(xml, start, "    </testcase>");
        ASSERT_FALSE(body.empty()) << c.what << '\n' << xml;
        EXPECT_EQ(body.substr(start.size(), body.size() - start.size() - std::string("    </testcase>").size()),
                  c.content)
            << c.what;
    }
}

// Seconds as the schema takes them in suites: no sign, however the clock went.
TEST(JUnitReport, SecondsNeverNegative)
{
    CheckReport report{"t", "c", "m", "", -3, {MakeStep("a", "G", "t", Verdict::Pass, "", {}, -0.25)}};
    const std::string xml = JUnitXml(report);
    EXPECT_NE(xml.find("<testsuites name=\"quorlcheck\" tests=\"1\" failures=\"0\" errors=\"0\" time=\"0.000\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("errors=\"0\" skipped=\"0\" time=\"0.000\">"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("-0."), std::string::npos) << xml;
}

} // namespace
} // namespace quorlcheck

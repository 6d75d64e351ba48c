#include "quorlcheck/report/HtmlReport.h"

#include "quorlcheck/report/Base64.h"
#include "quorlcheck/report/HtmlStyle.h"
#include "quorlcheck/report/MarkupEscape.h"
#include "quorlcheck/report/Numbers.h"
#include "quorlcheck/report/ReportFile.h"
#include "quorlcheck/report/Thumbnail.h"
#include "quorlcheck/report/Verdicts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlcheck
{

namespace
{

// Texts from the report go through here; the page's own markup does not.
std::string E(std::string_view text)
{
    return EscapeText(text);
}

std::string Seconds(double seconds)
{
    return Readable(seconds) + " s";
}

std::string Size(int width, int height)
{
    return std::to_string(width) + " \u00D7 " + std::to_string(height);
}

std::string StepAnchor(std::size_t index)
{
    return "step-" + std::to_string(index + 1);
}

std::string Badge(Verdict verdict)
{
    const VerdictWords& words = WordsOf(verdict);
    return "<span class=\"badge " + std::string(words.style) + "\">" + std::string(words.word) + "</span>";
}

std::string Header(const CheckReport& report)
{
    const OverallVerdict overall = OverallOf(report);
    std::string html = "<header class=\"" + std::string(overall.style) + "\">\n<div class=\"overall\">" +
                       std::string(overall.word) +
                       "</div>\n<div>\n<h1>QuorlCtrl component check</h1>\n<dl class=\"facts\">\n";
    // The values are markup by the time they are in this table, because the loop below adds them
    // unescaped. A new fact that carries report text has to go through E here.
    const std::pair<std::string_view, std::string> facts[] = {
        {"Component", E(report.component)},
        {"Tool", E(report.tool)},
        {"Mode", E(report.mode)},
        {"Started", E(report.started)},
        {"Duration", Seconds(report.seconds)},
        {"Exit code", std::to_string(report.ExitCode()) + ": " + std::string(ExitCodeMeaning(report))},
    };
    for (const auto& [name, value] : facts)
        html += "<dt>" + std::string(name) + "</dt><dd>" + value + "</dd>\n";
    return html + "</dl>\n<p class=\"totals\">" + TotalsLine(report) + "</p>\n</div>\n</header>\n";
}

std::string SummaryTable(const CheckReport& report)
{
    std::string html = "<h2>Summary</h2>\n<table class=\"summary\">\n<thead><tr><th>Verdict</th><th>Step</th>"
                       "<th>Title</th><th>Message</th><th>Duration</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < report.steps.size(); ++i)
    {
        const StepResult& step = report.steps[i];
        html += "<tr class=\"" + std::string(WordsOf(step.verdict).style) + "\"><td>" + Badge(step.verdict) +
                "</td><td><a href=\"#" + StepAnchor(i) + "\"><code>" + E(step.id) + "</code></a></td><td>" +
                E(step.title) + "</td><td>" + E(step.message) + "</td><td class=\"number\">" + Seconds(step.seconds) +
                "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string Evidence(const StepResult& step)
{
    if (step.evidence.empty())
        return "<p class=\"none\">No evidence recorded.</p>\n";
    // Each line keeps its own line break, which the pre element shows as it is. A failed step's
    // evidence starts unfolded; for the other verdicts the reader has to open it.
    std::string lines;
    for (const std::string& line : step.evidence)
        lines += E(line) + '\n';
    const std::size_t count = step.evidence.size();
    return std::string("<details") + (step.verdict == Verdict::Failure ? " open" : "") + "><summary>Evidence (" +
           std::to_string(count) + (count == 1 ? " line" : " lines") + ")</summary><pre>" + lines +
           "</pre></details>\n";
}

std::string Measures(const StepResult& step)
{
    if (step.timings.empty() && step.rates.empty())
        return {};
    std::string html = "<table class=\"measures\">\n<thead><tr><th>Measured</th><th>Value</th></tr></thead>\n<tbody>\n";
    // Only the label is escaped here; the value is inserted as given, so callers pass a formatted
    // number with its unit.
    const auto row = [&](std::string_view what, const std::string& value) {
        html += "<tr><td>" + E(what) + "</td><td class=\"number\">" + value + "</td></tr>\n";
    };
    for (const Timing& timing : step.timings)
        row(timing.what, Readable(timing.milliseconds) + " ms");
    for (const Rate& rate : step.rates)
        row(rate.what, Readable(rate.perSecond) + " /s");
    return html + "</tbody>\n</table>\n";
}

// How many times its size a thumbnail is shown: tiny ones are enlarged pixel by pixel until
// their longer side reaches kSmallestShown, so that a 1 x 1 image can still be seen.
constexpr int kSmallestShown = 32;
// Rounds up to a whole factor, so the longer side reaches at least 32 and may pass it: 1 x 1 gets
// 32, 20 x 10 gets (32 + 19) / 20 = 2 and is shown as 40 x 20, and a longer side of 31 also gets 2
// and is shown as 62. From 32 on, and for an empty size, the factor is 1.
int DisplayScale(ImageSize size) noexcept
{
    const int longer = std::max(size.width, size.height);
    return longer > 0 && longer < kSmallestShown ? (kSmallestShown + longer - 1) / longer : 1;
}

std::string Figure(const CapturedImage& image)
{
    const std::vector<std::uint8_t> bmp = ThumbnailBmp(image);
    const ImageSize size = ThumbnailSize(image.width, image.height);
    const int scale = DisplayScale(size);
    std::string html = "<figure>";
    if (bmp.empty())
        html += "<div class=\"empty\">no image shown</div>";
    else
        html += "<img src=\"data:image/bmp;base64," + Base64(bmp) + "\" width=\"" + std::to_string(size.width * scale) +
                "\" height=\"" + std::to_string(size.height * scale) + '"' + (scale > 1 ? " class=\"enlarged\"" : "") +
                " alt=\"" + EscapeAttribute(image.label) + "\">";
    html += "<figcaption><b>" + E(image.label) + "</b>" + Size(image.width, image.height) + " px";
    if (!image.savedFile.empty())
    {
        // The file's name; its whole path, which may be long, when the pointer rests on it.
        const size_t folderEnd = image.savedFile.find_last_of("\\/");
        const std::string name =
            folderEnd == std::string::npos ? image.savedFile : image.savedFile.substr(folderEnd + 1);
        html += "<br>saved as <span title=\"" + EscapeAttribute(image.savedFile) + "\">" + E(name) + "</span>";
    }
    return html + "</figcaption></figure>\n";
}

std::string StepSection(const StepResult& step, std::size_t index)
{
    std::string html = "<section class=\"step " + std::string(WordsOf(step.verdict).style) + "\" id=\"" +
                       StepAnchor(index) + "\">\n<h3>" + Badge(step.verdict) + "<code>" + E(step.id) + "</code><span>" +
                       E(step.title) + "</span><span class=\"about\">" + E(step.group) + " \u00B7 " +
                       Seconds(step.seconds) + "</span></h3>\n";
    if (!step.message.empty())
        html += "<p class=\"message\">" + E(step.message) + "</p>\n";
    html += Evidence(step) + Measures(step);
    if (!step.images.empty())
    {
        html += "<div class=\"thumbs\">\n";
        for (const CapturedImage& image : step.images)
            html += Figure(image);
        html += "</div>\n";
    }
    return html + "</section>\n";
}

} // namespace

std::string HtmlPage(const CheckReport& report)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                       std::string(OverallOf(report).word) + ": " + E(report.component) + " (" + E(report.tool) +
                       ")</title>\n<style>" + std::string(kHtmlStyle) + "</style>\n</head>\n<body>\n" + Header(report) +
                       "<main>\n" + SummaryTable(report) + "<h2>Steps</h2>\n";
    for (std::size_t i = 0; i < report.steps.size(); ++i)
        html += StepSection(report.steps[i], i);
    return html + "</main>\n</body>\n</html>\n";
}

// Returns false on failure, with the reason in whyNot, which may be null. Building the page and
// the path happens inside the try because both allocate, and an exception leaving a noexcept
// function would end the process. Storing the reason can allocate as well, hence the inner try: if
// that fails too, the caller still gets false, only without this text.
bool WriteHtmlReport(const std::filesystem::path& folder, const CheckReport& report, std::string* whyNot) noexcept
{
    try
    {
        return WriteReportFile(folder / "index.html", HtmlPage(report), whyNot);
    }
    catch (const std::exception&)
    {
        // Only running out of memory while making the page gets here.
        try
        {
            if (whyNot)
                *whyNot = "out of memory";
        }
        catch (...)
        {
        }
        return false;
    }
}

} // namespace quorlcheck

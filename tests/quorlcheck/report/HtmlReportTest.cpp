// The HTML page's parts for small reports. The sample report's page is read by Python's
// HTML parser and rendered by Chromium too (check-html.sh, check-in-browser.sh).
#include "quorlcheck/report/HtmlReport.h"

#include "tests/quorlcheck/report/SampleReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorlcheck
{
namespace
{

using sample::MakeStep;

// Counts without overlap, since the search resumes behind each hit. `part` must not be empty: the
// search would then find the same place for ever.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

CheckReport HtmlSample()
{
    CheckReport report{"quorlcheck 1.0.0", "<b>x.dll</b>", "automatic", "2026-12-18T04:10:00Z", 2, {}};
    report.steps = {
        MakeStep("p", "G", "passes", Verdict::Pass, "", {"seen"}, 0.5),
        MakeStep("f", "G", "fails", Verdict::Failure, sample::kHostileText, {sample::kHostileText}, 1.25),
        MakeStep("d", "G", "deviates", Verdict::Deviation, "odd", {"seen"}, 0),
    };
    report.steps[0].images = {{"press <1>", "C:\\check & co\\3-0.bmp", 2, 2, {0, 85, 170, 255}},
                              {"empty", "", 0, 0, {}}};
    return report;
}

TEST(HtmlReport, PartsOfThePage)
{
    const std::string page = HtmlPage(HtmlSample());
    // Searching backwards from position 0 can match only there, so this asks that the page begins
    // with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<div class=\"overall\">FAILED</div>"), std::string::npos);
    EXPECT_EQ(Occurrences(page, "<tr class="), 3u) << "one summary row per step";
    EXPECT_EQ(Occurrences(page, "<section class=\"step "), 3u);
    EXPECT_EQ(Occurrences(page, "<details open>"), 1u) << "only the failure's evidence open";
    EXPECT_EQ(Occurrences(page, "<details>"), 2u);
    // Qk is how Base64 writes the letters BM that open every bitmap file, so the data is seen to
    // be a BMP without comparing its pixels.
    EXPECT_EQ(Occurrences(page, "<img src=\"data:image/bmp;base64,Qk"), 1u) << "the empty image has no thumbnail";
    EXPECT_NE(page.find("<div class=\"empty\">no image shown</div>"), std::string::npos);
    EXPECT_NE(page.find("alt=\"press &lt;1&gt;\""), std::string::npos);
    // A saved image by its file's name, its whole path on the pointer.
    EXPECT_NE(page.find("saved as <span title=\"C:\\check &amp; co\\3-0.bmp\">3-0.bmp</span>"), std::string::npos);
    EXPECT_NE(page.find("1 passed, 1 deviation, 1 failed, 0 skipped in 2.0 s"), std::string::npos);
}

TEST(HtmlReport, TextsFromTheComponentStayText)
{
    const std::string page = HtmlPage(HtmlSample());
    // Holds for the page's own markup too: a script added to the page itself would fail here.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>x.dll"), std::string::npos);
    // The page's own images have a quote after src=, so this finds only the hostile text left raw.
    EXPECT_EQ(page.find("<img src=x"), std::string::npos);
    // Present in escaped form, which shows the text was kept and not merely dropped.
    EXPECT_NE(page.find("&lt;b&gt;x.dll&lt;/b&gt;"), std::string::npos);
    // The hostile text twice (message in the table and in the section) plus the evidence.
    EXPECT_EQ(Occurrences(page, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; a=&quot;b&quot; &amp; &#39;c&#39; "
                                "]]&gt; &lt;img src=x&gt;"),
              3u);
}

TEST(HtmlReport, WrittenAsIndexInAFolderMadeForIt)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "quorlcheck-html-test" / "nested" / "report";
    // Leftovers of an earlier run would hide a failure to create the nested folders.
    std::filesystem::remove_all(folder);
    // Preset to show that success clears the reason.
    std::string whyNot = "unchanged";
    ASSERT_TRUE(WriteHtmlReport(folder, HtmlSample(), &whyNot)) << whyNot;
    EXPECT_EQ(whyNot, "");
    // Binary, so that no line-end translation hides a difference from the page in memory.
    std::ifstream in(folder / "index.html", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // The page is built a second time here, so HtmlPage must give the same text for equal reports:
    // no clock time or random id may enter it.
    EXPECT_EQ(written.str(), HtmlPage(HtmlSample()));

    // A folder that cannot be made: a file stands where it should be.
    const std::filesystem::path blocked = folder / "index.html" / "below";
    // Relies on the index.html written above, so this part has to come second.
    EXPECT_FALSE(WriteHtmlReport(blocked, HtmlSample(), &whyNot));
    EXPECT_NE(whyNot.find("cannot create the folder"), std::string::npos) << whyNot;
    EXPECT_FALSE(WriteHtmlReport(blocked, HtmlSample())) << "no reason asked for";
    std::filesystem::remove_all(folder.parent_path().parent_path());
}

} // namespace
} // namespace quorlcheck

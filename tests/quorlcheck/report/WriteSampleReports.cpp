// Writes the sample report in every form for the checks run by ctest: <dir>/junit.xml,
// <dir>/console.txt and <dir>/html/index.html.
#include "quorlcheck/report/ConsoleSummary.h"
#include "quorlcheck/report/HtmlReport.h"
#include "quorlcheck/report/JUnitReport.h"
#include "quorlcheck/report/ReportFile.h"
#include "tests/quorlcheck/report/SampleReport.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Builds one report in memory and passes it to three writers in turn. The exit code tells the
// caller what happened: 2 for a wrong argument count, 1 for a failed write, 0 when all three
// succeeded.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: write_sample_reports <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const quorlcheck::CheckReport report = quorlcheck::sample::SampleReport();
    std::string whyNot;
    // The || chain stops at the first writer that fails, so later files are not attempted.
    if (!quorlcheck::WriteReportFile(folder / "junit.xml", quorlcheck::JUnitXml(report), &whyNot) ||
        !quorlcheck::WriteReportFile(folder / "console.txt", quorlcheck::ConsoleSummary(report), &whyNot) ||
        !quorlcheck::WriteHtmlReport(folder / "html", report, &whyNot))
    {
        std::fprintf(stderr, "write_sample_reports: %s\n", whyNot.c_str());
        return 1;
    }
    return 0;
}

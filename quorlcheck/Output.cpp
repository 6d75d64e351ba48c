// The checker's output.
#include "quorlcheck/Output.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "quorlcheck/StandInReports.h"
#include "quorlscript/Utf.h"

namespace quorlcheck {
namespace {

const char* VerdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass: return "PASS";
    case Verdict::Deviation: return "DEVIATION";
    case Verdict::Failure: return "FAILURE";
    case Verdict::Skipped: return "SKIPPED";
    }
    return "?";
}

} // namespace

void PrintText(std::string_view utf8)
{
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (::GetConsoleMode(out, &mode)) {
        const std::u16string wide = quorlscript::Utf8ToUtf16(utf8);
        ::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        ::WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

void PrintStepLine(const StepResult& step)
{
    char head[160];
    std::snprintf(head, sizeof head, "%-10s %-30s ", VerdictWord(step.verdict), step.id.c_str());
    std::string line = head + step.title + "\n";
    if (!step.message.empty())
        line += "           " + step.message + "\n";
    PrintText(line);
}

void PrintSummary(const CheckReport& report)
{
    PrintText(ConsoleSummaryText(report));
}

bool WriteReportFiles(const CheckReport& report, const Options& options)
{
    bool written = true;
    if (!options.junit.empty() && !WriteJUnitFile(options.junit, report)) {
        PrintText("could not write the JUnit file\n");
        written = false;
    }
    if (!options.html.empty() && !WriteHtmlFolder(options.html, report)) {
        PrintText("could not write the HTML report\n");
        written = false;
    }
    return written;
}

} // namespace quorlcheck

// The checker's output.
#include "quorlcheck/Output.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "quorlcheck/report/ConsoleSummary.h"
#include "quorlcheck/report/HtmlReport.h"
#include "quorlcheck/report/JUnitReport.h"
#include "quorlcheck/report/ReportFile.h"
#include "quorlcheck/report/Verdicts.h"
#include "quorlscript/Utf.h"

namespace quorlcheck {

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

void PrintStepLine(const StepResult& step, std::size_t number, std::size_t count)
{
    char head[96];
    std::snprintf(head, sizeof head, "[%zu/%zu] %s: %s", number, count, step.id.c_str(),
                  std::string(WordsOf(step.verdict).word).c_str());
    PrintText(std::string(head) + (step.message.empty() ? "" : ": " + step.message) + "\n");
}

void PrintSummary(const CheckReport& report)
{
    // In two pieces: GCC 12 reports "\n" + std::string&& as a copy beyond any object's size
    // (-Wstringop-overflow, the false positive of GCC bug 105329).
    PrintText("\n");
    PrintText(ConsoleSummary(report));
}

bool WriteReportFiles(const CheckReport& report, const Options& options)
{
    bool written = true;
    std::string whyNot;
    if (!options.junit.empty() && !WriteReportFile(std::filesystem::path(options.junit), JUnitXml(report), &whyNot)) {
        PrintText("the JUnit file was not written: " + whyNot + "\n");
        written = false;
    }
    if (!options.html.empty() && !WriteHtmlReport(std::filesystem::path(options.html), report, &whyNot)) {
        PrintText("the HTML report was not written: " + whyNot + "\n");
        written = false;
    }
    return written;
}

} // namespace quorlcheck

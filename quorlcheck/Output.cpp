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

namespace quorlcheck
{

namespace
{

// UTF-8 text to a standard handle: wide through the console when it is one, the bytes otherwise.
void PrintTo(DWORD which, std::string_view utf8)
{
    const HANDLE out = ::GetStdHandle(which);
    DWORD mode = 0;
    DWORD written = 0;
    if (::GetConsoleMode(out, &mode))
    {
        const std::u16string wide = quorlscript::Utf8ToUtf16(utf8);
        ::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    else
    {
        ::WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

} // namespace

void PrintText(std::string_view utf8)
{
    PrintTo(STD_OUTPUT_HANDLE, utf8);
}

void PrintError(std::string_view utf8)
{
    PrintTo(STD_ERROR_HANDLE, utf8);
}

void PrintProblem(const SetupProblem& problem)
{
    PrintError("quorlcheck cannot check: " + problem.cause + "\nwhat to do: " + problem.remedy + "\n");
}

void PrintStepLine(const StepResult& step, std::size_t number, std::size_t count)
{
    // snprintf cuts the head at 95 characters, so a long step id cannot overrun it. The message is
    // joined afterwards as a string and is not cut.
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

std::optional<SetupProblem> PrepareOutputFolders(const Options& options)
{
    // What each option names, the folder that must take files, and what to ask of the operator.
    struct Output
    {
        std::wstring path;
        std::string (*prepare)(const std::filesystem::path&) noexcept;
        const char* what;
        const char* remedy;
    };
    const Output outputs[] = {
        {options.junit, PrepareFileFolder, "the JUnit file", "give --junit a file in a folder this account can write"},
        {options.html, PrepareFolder, "the HTML report's folder", "give --html a folder this account can write"},
        {options.ImageFolder(), PrepareFolder, "the images' folder",
         options.html.empty() ? "give --images a folder this account can write"
                              : "give --html a folder this account can write"},
    };
    for (const Output& output : outputs)
    {
        if (output.path.empty())
            continue;
        const std::string why = output.prepare(std::filesystem::path(output.path));
        if (!why.empty())
            return SetupProblem{std::string(output.what) + " cannot be written: " + why, output.remedy};
    }
    return std::nullopt;
}

bool WriteReportFiles(const CheckReport& report, const Options& options)
{
    // Their folders were found writable before the check; this is a full disk, or a folder
    // taken away meanwhile.
    const auto problem = [&](const char* what, const std::string& why) {
        PrintError("quorlcheck: " + std::string(what) + " was not written: " + why +
                   "\nwhat to do: free space or restore the folder, and run the check again"
                   " (the steps' results above stand; the exit code is 3)\n");
        return false;
    };
    bool written = true;
    std::string whyNot;
    if (!options.junit.empty() && !WriteReportFile(std::filesystem::path(options.junit), JUnitXml(report), &whyNot))
        written = problem("the JUnit file", whyNot);
    if (!options.html.empty() && !WriteHtmlReport(std::filesystem::path(options.html), report, &whyNot))
        written = problem("the HTML report", whyNot);
    return written;
}

} // namespace quorlcheck

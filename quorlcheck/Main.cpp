// quorlcheck: a conformance check of a QuorlCtrl component. The same program is the front
// process (the operator's) and, with --worker, the process that holds the component.
#include <windows.h>

#include "quorlcheck/Front.h"
#include "quorlcheck/Options.h"
#include "quorlcheck/Output.h"
#include "quorlcheck/Worker.h"
#include "quorlscript/Utf.h"

int wmain(int argc, wchar_t** argv)
{
    using namespace quorlcheck;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        const std::wstring text = L"quorlcheck: " + parsed.error + L"\n\n" + UsageText();
        PrintText(quorlscript::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size())));
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        const std::wstring_view text = UsageText();
        PrintText(quorlscript::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size())));
        return kExitPassed;
    }
    if (options.worker)
        return RunWorker(options);
    const CheckReport report = RunCheck(options);
    PrintSummary(report);
    WriteReportFiles(report, options);
    if (report.steps.empty())
        return kExitCannotCheck;
    return report.ExitCode() == 0 ? kExitPassed : kExitFailed;
}

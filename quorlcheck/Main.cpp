// quorlcheck: a conformance check of a QuorlCtrl component. The same program is the front
// process (the operator's) and, with --worker, the process that holds the component.
#include <windows.h>

#include "quorlcheck/ComponentProbe.h"
#include "quorlcheck/Front.h"
#include "quorlcheck/Options.h"
#include "quorlcheck/Output.h"
#include "quorlcheck/StepSelection.h"
#include "quorlcheck/Steps.h"
#include "quorlcheck/Worker.h"
#include "quorlcheck/WideText.h"

int wmain(int argc, wchar_t** argv)
{
    using namespace quorlcheck;
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.options)
    {
        PrintError("quorlcheck: " + Utf8(parsed.error) + "\n\n" + Utf8(UsageText()));
        return kExitUsage;
    }
    const Options& options = *parsed.options;
    if (options.help)
    {
        PrintText(Utf8(UsageText()));
        return kExitPassed;
    }
    if (options.version)
    {
        PrintText("quorlcheck " QUORLCHECK_VERSION "\n");
        return kExitPassed;
    }
    if (options.worker)
        return options.probe ? RunProbe(options) : RunWorker(options);
    if (const std::string error = SelectSteps(AllSteps(), Utf8(options.steps)).error; !error.empty())
    {
        PrintError("quorlcheck: --steps: " + error + "\n\n" + Utf8(UsageText()));
        return kExitUsage;
    }
    // What the check needs before it starts: a problem there is the checker's or the
    // machine's, never the component's, and no step is run or reported.
    std::optional<SetupProblem> problem = PrepareOutputFolders(options);
    if (!problem)
        problem = ProbeComponent(options);
    if (problem)
    {
        PrintProblem(*problem);
        return kExitCannotCheck;
    }
    const CheckReport report = RunCheck(options);
    PrintSummary(report);
    if (!WriteReportFiles(report, options))
        return kExitCannotCheck;
    return report.ExitCode();
}

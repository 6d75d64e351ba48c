#include "tests/soak/Soak.h"

#include "tests/soak/JournalCounter.h"
#include "tests/soak/SoakReport.h"

#include "tests/TestVemraQuorl/e2e/FingerSession.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/LongSession.h"
#include "tests/harness/Poll.h"
#include "tests/harness/ReaderRun.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

namespace soak
{

namespace
{

constexpr int kEnrolmentSwipes = 3; // the reader's default enrolment
// A step of a healthy program takes well under a second, but the enrolment after the log edit
// was emptied puts the whole log back: TestVemraQuorl's 850,000 characters took over 10 s with
// 32-bit code emulated on a busy machine (the harness's default wait for a click). Longer than this is a hang.
constexpr DWORD kStepTimeoutMs = 60000;

class SoakSession
{
public:
    explicit SoakSession(const SoakOptions& options)
        : m_options(options), m_program(*options.program),
          m_run(harness::WindowsPath(m_program.exe),
                std::string(m_program.baseScenario) +
                    harness::LongSessionSwipes(kEnrolmentSwipes, options.captureSwipes, options.imageWidth,
                                               options.imageHeight)),
          m_journal(m_run.Journal().Path()), m_report(m_program.name, options.csvPath),
          m_emptier([this] { m_run.Program().SetText(m_program.log, std::wstring()); }, options.emptyLogEvery,
                    std::numeric_limits<std::ptrdiff_t>::max())
    {
    }

    bool Run();

private:
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }
    void Open();
    void Cycle();
    // Clicks `button` and waits until the journal has one more `line`.
    void Step(int button, JournalLine line, const char* what);
    // Closes the Finger Data dialog that a ready event opened (TestVemraQuorl).
    void CloseFingerData(int button);
    void Sample();
    // The verdict on how the program ends: it answers, its last comparison is logged, it
    // closes when asked. Empty when all is well.
    std::string Finish();

    const SoakOptions& m_options;
    const SoakProgram& m_program;
    harness::ReaderRun m_run;
    JournalCounter m_journal;
    SoakReport m_report;
    harness::LogEmptier m_emptier;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    long long m_comparisonsAsked = 0;
    long long m_lastSampleSwipes = -1;
};

void SoakSession::Open()
{
    Step(m_program.autoOpen, JournalLine::DeviceCode, "the reader's open");
    if (const long long errors = m_journal.Count(JournalLine::ScenarioError))
        throw harness::HarnessError(std::to_string(errors) + " scenario lines refused by the reader");
    // Saving would put a file on c:\ for every swipe, tens of thousands in a soak.
    m_run.Program().SetChecked(m_program.saveImages, false);
    if (m_run.Program().IsChecked(m_program.saveImages))
        throw harness::HarnessError("the save-images box stays ticked");
}

void SoakSession::Step(int button, JournalLine line, const char* what)
{
    m_journal.Update();
    const long long before = m_journal.Count(line);
    m_run.Program().Click(button, kStepTimeoutMs);
    harness::WaitUntil(
        [&] {
            if (m_run.Program().HasExited())
                throw harness::HarnessError(std::string("the program ended during ") + what);
            m_journal.Update();
            return m_journal.Count(line) > before;
        },
        what, kStepTimeoutMs);
}

void SoakSession::CloseFingerData(int button)
{
    const harness::DialogWindow dialog =
        m_run.Program().WaitForDialog(testvemraquorl_e2e::kFingerDataCaption, kStepTimeoutMs);
    dialog.Click(button, kStepTimeoutMs);
    harness::WaitUntil([&] { return !::IsWindow(dialog.Handle()); }, "the Finger Data dialog to close", kStepTimeoutMs);
}

void SoakSession::Cycle()
{
    // Emptied before the enrolment, whose first line puts the whole log back: a sample,
    // taken between cycles, sees the log as the program keeps it.
    m_emptier(m_journal.Count(JournalLine::Swipe));
    Step(m_program.enrol, JournalLine::TemplateReady, "an enrolment");
    // The template's dialog closed with OK (its text given back as shown), the feature's
    // with Cancel: both ways a tester ends it.
    if (m_program.fingerData)
        CloseFingerData(IDOK);
    Step(m_program.capture, JournalLine::FeatureReady, "a capture");
    if (m_program.fingerData)
        CloseFingerData(IDCANCEL);
    ++m_comparisonsAsked;
    Step(m_program.compare, JournalLine::Match, "a comparison");
}

void SoakSession::Sample()
{
    m_journal.Update();
    SoakRow row;
    row.seconds = Seconds();
    row.swipes = m_journal.Count(JournalLine::Swipe);
    row.enrolments = m_journal.Count(JournalLine::TemplateReady);
    row.comparisons = m_journal.Count(JournalLine::Match);
    row.figures = ReadProcessFigures(m_run.Program().Pid());
    row.logChars = harness::SendTo(m_run.Program().Control(m_program.log), WM_GETTEXTLENGTH);
    row.journalBytes = m_journal.Bytes();
    m_report.Add(row);
    m_lastSampleSwipes = row.swipes;
}

std::string SoakSession::Finish()
{
    harness::ProgramUnderTest& program = m_run.Program();
    harness::SendTo(program.Dialog(), WM_NULL); // throws when it does not answer
    // The comparison's result line is ASCII in both programs.
    const std::wstring log = program.Text(m_program.log);
    const std::size_t verdict = log.rfind(L"Verify ");
    if (verdict == std::wstring::npos || log.compare(verdict, 20, L"Verify successfully!") != 0)
        return "the last comparison logged no match";
    m_journal.Update();
    if (m_journal.Count(JournalLine::Match) != m_comparisonsAsked)
        return "comparisons asked " + std::to_string(m_comparisonsAsked) + ", made " +
               std::to_string(m_journal.Count(JournalLine::Match));
    if (const long long exceptions = m_journal.Count(JournalLine::Exception))
        return std::to_string(exceptions) + " exceptions in the reader's journal";
    if (!program.Close(kStepTimeoutMs))
        return "the program did not close when asked";
    return {};
}

bool SoakSession::Run()
{
    std::string failure;
    try
    {
        Open();
        Sample();
        const double end = m_options.minutes * 60;
        double nextSample = m_options.everySeconds;
        while (Seconds() < end)
        {
            Cycle();
            if (Seconds() >= nextSample)
            {
                Sample();
                nextSample += m_options.everySeconds;
            }
        }
        if (m_lastSampleSwipes != m_journal.Count(JournalLine::Swipe))
            Sample();
        failure = Finish();
    }
    catch (const std::exception& error)
    {
        failure = error.what();
        if (m_run.Program().HasExited())
            failure += " (the program has ended)";
    }
    m_report.PrintSummary(failure.empty() ? "passed: the program answered throughout and closed when asked"
                                          : "FAILED: " + failure);
    return failure.empty();
}

} // namespace

bool RunSoak(const SoakOptions& options)
{
    std::printf("%s soak: %.1f minutes, %d enrolment and %d capture swipes of %d x %d a cycle, saving off, "
                "log edit %s; a sample every %d s\n",
                std::string(options.program->name).c_str(), options.minutes, kEnrolmentSwipes, options.captureSwipes,
                options.imageWidth, options.imageHeight,
                options.emptyLogEvery > 0
                    ? ("emptied every " + std::to_string(options.emptyLogEvery) + " swipes").c_str()
                    : "never emptied",
                options.everySeconds);
    SoakSession session(options);
    return session.Run();
}

} // namespace soak

/*
 * Runs the sample program for one test and tells what a step added to its log or journal. A step
 * takes a mark, clicks, then returns the text or calls beyond that mark, so the mark must come
 * before the click. Harness errors stop the test at once; scenario errors are gathered from the
 * journal at the end.
 */
#include "tests/e2e/SampleRun.h"

#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/Poll.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {

namespace {
const std::wstring kSampleExe = harness::WindowsPath(SAMPLE_EXE);
}

SampleRun::SampleRun(std::string_view scenario)
    : m_scenario(scenario),
      m_program(kSampleExe, {{L"QUORL_SIM_SCENARIO", m_scenario.Path()}, {L"QUORL_SIM_JOURNAL", m_journal.Path()}}, {},
                m_output.Path())
{
}

SampleRun::~SampleRun()
{
    // ADD_FAILURE lets the loop go on, so one bad line does not hide the next.
    for (const std::string& line : m_journal.Lines())
        if (line.rfind("ScenarioError", 0) == 0)
            ADD_FAILURE() << line;
}

std::wstring SampleRun::LogSince(const std::wstring& mark)
{
    const std::wstring now = Log();
    // A log shorter than the mark fails here too, so substr below never starts beyond the end.
    if (now.compare(0, mark.size(), mark) != 0)
        throw harness::HarnessError("the log lost its earlier text:\n" + harness::WideToUtf8(now));
    return now.substr(mark.size());
}

void SampleRun::WaitForJournal(const std::string& line) const
{
    // Searches the whole journal for an exact line, so one written before the call ends the wait
    // at once.
    harness::WaitUntil(
        [&] {
            const std::vector<std::string> lines = m_journal.Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        },
        "the journal line \"" + line + "\"");
}

std::wstring SampleRun::ClickAndLog(int button)
{
    const std::wstring mark = Log();
    m_program.Click(button);
    return LogSince(mark);
}

std::vector<std::string> SampleRun::ClickAndCalls(int button)
{
    const size_t mark = JournalMark();
    m_program.Click(button);
    return CallsSince(mark);
}

void SampleRun::AutoOpen()
{
    const std::wstring added = ClickAndLog(id::AutoOpen);
    if (added.find(L"设备详细信息如下") == std::wstring::npos)
        throw harness::HarnessError("the reader did not open:\n" + harness::WideToUtf8(added));
}

std::wstring SavedImagePath(int deviceCode, int number)
{
    return L"c:\\" + std::to_wstring(deviceCode) + L"-" + std::to_wstring(number) + L".bmp";
}

void RemoveSavedImages(int deviceCode)
{
    for (int n = 0; n < 10; ++n)
        harness::RemoveFile(SavedImagePath(deviceCode, n));
}

} // namespace e2e

#pragma once
// One run of a reader program against the simulated reader: a scenario of the test's own,
// a fresh journal, a file for the program's standard output, and the program itself.
#include "tests/harness/HarnessError.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Scenario.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace harness
{

// Two readers whose names sort the other way round from their codes, and device details
// with a non-ASCII identifier and a 32-bit pid: the base of the programs' scenarios.
inline constexpr std::string_view kTwoReadersScenario = "device 3 \"Quillmere Optical\"\n"
                                                        "device 5 \"Alpha Swipe Sensor\"\n"
                                                        "serial \"SN-0042\"\n"
                                                        "device_id \"标识-7\"\n"
                                                        "pid 305419896\n"
                                                        "vid -2\n"
                                                        "device_code 5\n";
// The device code above: the programs save that reader's images as c:\5-<n>.bmp.
inline constexpr int kTwoReadersDeviceCode = 5;

// A way the main dialog ends, and what the reader sees after the last line of the session
// (a row of a parameterised test).
struct DialogEnding
{
    const char* name;
    int command; // posted to the dialog; 0: the close box (WM_CLOSE)
    bool readerOpen;
    std::vector<std::string> tail;
};

inline void PrintTo(const DialogEnding& row, std::ostream* out)
{
    *out << row.name;
}

// What a log (or any control text) gained since it held `mark`; throws when it no longer
// starts with `mark`.
template <class Text> Text TextSince(const Text& mark, const Text& now)
{
    if (now.compare(0, mark.size(), mark) != 0)
        throw HarnessError("the log lost its earlier text");
    return now.substr(mark.size());
}

class ReaderRun
{
public:
    ReaderRun(const std::wstring& exePath, std::string_view scenario, const std::wstring& arguments = {});

    ProgramUnderTest& Program() noexcept { return m_program; }
    const harness::Journal& Journal() const noexcept { return m_journal; }
    // What the program wrote to its standard output so far.
    std::string Output() const { return m_output.Read(); }
    // The journal's lines for scenario lines the reader could not apply: a test must not
    // pass on a scenario it did not get.
    std::vector<std::string> ScenarioErrors() const;

    // Taken once the dialog is up, so that start-up's calls are behind the mark.
    size_t JournalMark();
    // The component calls since a mark (events the reader fired left out).
    std::vector<std::string> CallsSince(size_t mark) const { return CallsOnly(m_journal.LinesFrom(mark)); }
    // Waits until the journal holds `line` (a call, or an event fired, with or without a sink).
    void WaitForJournal(const std::string& line) const;
    // Clicks a button and returns the calls it made.
    std::vector<std::string> ClickAndCalls(int button);
    // Ends the dialog by `command` (0: the close box), waits for the program's end and
    // returns the calls made meanwhile; throws when the program does not end.
    std::vector<std::string> EndAndCalls(int command);

private:
    Scenario m_scenario;
    harness::Journal m_journal;
    TempFile m_output{L"qso"};
    ProgramUnderTest m_program;
};

} // namespace harness

#pragma once
// One run of a reader program whose main dialog logs what it does, written once for both
// programs: `Dialog` says what the log's text is (the ANSI program's code page bytes, or
// UTF-16) and where the log and the automatic-open button are. For the test programs, which
// link GoogleTest. The template holds no text of its own: every expected text comes from the
// program's test code, compiled with that program's execution character set.
#include "tests/harness/ReaderRun.h"
#include "tests/harness/Poll.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <string_view>

namespace harness
{

template <class D>
concept LoggingDialog = requires(ProgramUnderTest& program, const typename D::Text& text)
{
    {
        D::kLog
        } -> std::convertible_to<int>;
    {
        D::kAutoOpen
        } -> std::convertible_to<int>;
    {
        D::ReadLog(program)
        } -> std::same_as<typename D::Text>;
    // A part of what a successful automatic open logs.
    {
        D::OpenedMark()
        } -> std::convertible_to<typename D::Text>;
    // The text as UTF-8, for failure messages.
    {
        D::Readable(text)
        } -> std::same_as<std::string>;
};

template <LoggingDialog Dialog> class ProgramRun : public ReaderRun
{
public:
    using Text = typename Dialog::Text;
    using ReaderRun::ReaderRun;
    // Reports every scenario line the reader could not apply.
    ~ProgramRun()
    {
        for (const std::string& line : ScenarioErrors())
            ADD_FAILURE() << line;
    }

    Text Log() { return Dialog::ReadLog(Program()); }
    // What the log gained since Log() returned `mark`.
    Text LogSince(const Text& mark) { return TextSince(mark, Log()); }
    // Clicks a button and returns what it appended to the log.
    Text ClickAndLog(int button)
    {
        const Text mark = Log();
        Program().Click(button);
        return LogSince(mark);
    }
    // Clicks a button and waits until the log has gained `line` since the click.
    void ClickAndWaitForLog(int button, const Text& line)
    {
        const Text mark = Log();
        Program().Click(button);
        WaitUntil([&] { return LogSince(mark).find(line) != Text::npos; },
                  "the log line that button " + std::to_string(button) + " leads to");
    }
    // Opens the reader with the automatic-open button and checks that it worked.
    void AutoOpen()
    {
        const Text added = ClickAndLog(Dialog::kAutoOpen);
        if (added.find(Dialog::OpenedMark()) == Text::npos)
            throw HarnessError("the reader did not open:\n" + Dialog::Readable(added));
    }
};

// The ways a program's main dialog ends (a table of DialogEnding rows per program).
class DialogEndingTest : public testing::TestWithParam<DialogEnding>
{
};

// Runs the program on `scenario`, opens the reader when the row says so, ends the dialog
// the row's way and checks the calls made meanwhile.
template <class Run> void ExpectEnding(std::string_view scenario, const DialogEnding& ending)
{
    Run run(scenario);
    if (ending.readerOpen)
        run.AutoOpen();
    EXPECT_EQ(run.EndAndCalls(ending.command), ending.tail);
}

} // namespace harness

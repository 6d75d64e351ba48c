#pragma once
// A reader program whose event connection the simulated reader refuses (a row of a
// parameterised test run against each program), and what the program must then do: report it
// in the log, first, and work on without events, disconnecting nothing at its end.
#include "tests/harness/ReaderRun.h"

#include <gtest/gtest.h>

#include <olectl.h>

#include <ostream>
#include <string>
#include <vector>

namespace harness
{

struct EventRefusal
{
    const char* name;
    const char* directive; // the scenario line that makes the reader refuse
    HRESULT code;          // what the program is refused with
    bool advised;          // whether the program got as far as calling Advise
};

inline void PrintTo(const EventRefusal& row, std::ostream* out)
{
    *out << row.name;
}

inline const EventRefusal kEventRefusals[] = {
    {"AdviseRefused", "advise_fails\n", CONNECT_E_ADVISELIMIT, true},
    {"NoConnectionPoint", "no_events\n", CONNECT_E_NOCONNECTION, false},
};

// The calls of a start-up with kTwoReadersScenario's readers.
inline std::vector<std::string> RefusedStartCalls(const EventRefusal& refusal)
{
    std::vector<std::string> calls{"Created"};
    if (refusal.advised)
        calls.push_back("Advise");
    calls.insert(calls.end(), {"EnumDevices", "GetDeviceName 3", "GetDeviceName 5"});
    return calls;
}

// `run` started on kTwoReadersScenario and the refusal: the log after start-up is
// `startupLog`, the reader can be opened, and closing the program makes `closeCalls` (no
// Unadvise) with the reader open.
template <class Run, class Text>
void ExpectRefusalLoggedAndWorkingOn(Run& run, const EventRefusal& refusal, const Text& startupLog,
                                     const std::vector<std::string>& closeCalls)
{
    EXPECT_EQ(run.Log(), startupLog);
    EXPECT_EQ(run.CallsSince(0), RefusedStartCalls(refusal));
    run.AutoOpen();
    const size_t mark = run.JournalMark();
    EXPECT_TRUE(run.Program().Close());
    EXPECT_EQ(run.CallsSince(mark), closeCalls);
}

} // namespace harness

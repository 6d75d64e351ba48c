// A reader whose events cannot be connected: the start-up says so in the log, once, before the
// readers are listed, and the program works on (rows: tests/harness/EventRefusal.h).
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/EventRefusal.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace testvemraquorl_e2e;

namespace
{

// The line the program logs when its events are refused with `code` (ASCII).
std::string RefusalLine(HRESULT code)
{
    char line[100];
    std::snprintf(line, sizeof line, "Quorl COM events not connected (0x%08X): no image or finger data will arrive\r\n",
                  static_cast<unsigned int>(code));
    return line;
}

using TestEventConnection = testing::TestWithParam<harness::EventRefusal>;

TEST_P(TestEventConnection, RefusedIsLoggedFirstAndTheProgramWorksOn)
{
    const harness::EventRefusal& refusal = GetParam();
    TestRun run(kBaseScenario + refusal.directive);
    harness::ExpectRefusalLoggedAndWorkingOn(run, refusal,
                                             Cp936(RefusalLine(refusal.code) + std::string(kBaseStartupLog)),
                                             {"CloseDevice", "UninitDevice", "Destroyed"});
}

INSTANTIATE_TEST_SUITE_P(Refusals, TestEventConnection, testing::ValuesIn(harness::kEventRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// test_demo_tour <TestVemraQuorl exe> [screenshot path]: starts TestVemraQuorl against the
// simulated reader's default scenario, opens a reader automatically, then leaves the program
// running for a screenshot and prints its process id.
#include "tests/harness/DemoMain.h"

int wmain(int argc, wchar_t** argv)
{
    constexpr int kAutoOpen = 1002, kLog = 1009;
    return harness::DemoMain(argc, argv, "test_demo_tour", [](harness::ProgramUnderTest& program) {
        program.Click(kAutoOpen);
        program.WaitForText(kLog, L"Device info:", 30000);
    });
}

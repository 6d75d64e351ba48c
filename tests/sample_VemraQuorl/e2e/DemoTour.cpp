// demo_tour <sample exe> [screenshot path]: starts sample_VemraQuorl against the simulated
// reader's default scenario, opens the reader, enrols, captures and compares, then leaves
// the program running for a screenshot and prints its process id.
#include "tests/harness/DemoMain.h"

namespace {

constexpr int kStartFeature = 1000, kStartTemplate = 1002, kPreview = 1004, kCompare = 1005, kLog = 1006, kAutoOpen = 1007;

// Clicks a button and waits for the log line that says the step is done.
void Step(harness::ProgramUnderTest& program, int button, const wchar_t* done)
{
    program.Click(button);
    program.WaitForText(kLog, done, 30000);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    return harness::DemoMain(argc, argv, "demo_tour", [](harness::ProgramUnderTest& program) {
        Step(program, kAutoOpen, L"设备详细信息如下");
        Step(program, kStartTemplate, L"模板合成成功");
        Step(program, kStartFeature, L"特征获取成功");
        Step(program, kCompare, L"time Spend:");
        harness::WaitUntil([&] { return program.ImageHandle(kPreview) != 0; }, "the preview");
    });
}

// A reader whose events cannot be connected: the start-up says so in the log, once, before the
// readers are listed, and the program works on (rows: tests/harness/EventRefusal.h).
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/EventRefusal.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>

using namespace sample_e2e;

namespace
{

// The line the program logs when its events are refused with `code`.
std::wstring RefusalLine(HRESULT code)
{
    wchar_t line[80];
    std::swprintf(line, std::size(line), L"组件事件连接失败（0x%08X），收不到指纹图像、模板和特征\r\n",
                  static_cast<unsigned int>(code));
    return line;
}

using SampleEventConnection = testing::TestWithParam<harness::EventRefusal>;

TEST_P(SampleEventConnection, RefusedIsLoggedFirstAndTheProgramWorksOn)
{
    const harness::EventRefusal& refusal = GetParam();
    SampleRun run(kBaseScenario + refusal.directive);
    harness::ExpectRefusalLoggedAndWorkingOn(run, refusal, RefusalLine(refusal.code) + kBaseStartupLog,
                                             {"CloseDeviceEx", "UninitDevice", "Destroyed"});
}

INSTANTIATE_TEST_SUITE_P(Refusals, SampleEventConnection, testing::ValuesIn(harness::kEventRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

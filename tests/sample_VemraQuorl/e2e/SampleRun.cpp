#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

namespace sample_e2e {

namespace {
const std::wstring kSampleExe = harness::WindowsPath(SAMPLE_EXE);
}

const std::wstring& SampleExePath() { return kSampleExe; }

SampleRun::SampleRun(std::string_view scenario) : ReaderRun(kSampleExe, scenario) {}

SampleRun::SampleRun(std::string_view scenario, const std::wstring& exePath) : ReaderRun(exePath, scenario) {}

SampleRun::~SampleRun()
{
    for (const std::string& line : ScenarioErrors())
        ADD_FAILURE() << line;
}

std::wstring SampleRun::LogSince(const std::wstring& mark)
{
    return harness::TextSince(mark, Log());
}

std::wstring SampleRun::ClickAndLog(int button)
{
    const std::wstring mark = Log();
    Program().Click(button);
    return LogSince(mark);
}

void SampleRun::AutoOpen()
{
    const std::wstring added = ClickAndLog(id::AutoOpen);
    if (added.find(L"设备详细信息如下") == std::wstring::npos)
        throw harness::HarnessError("the reader did not open:\n" + harness::WideToUtf8(added));
}

} // namespace sample_e2e

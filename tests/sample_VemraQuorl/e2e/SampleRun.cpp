#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/Text.h"

namespace sample_e2e
{

namespace
{
const std::wstring kSampleExe = harness::WindowsPath(SAMPLE_EXE);
}

const std::wstring& SampleExePath()
{
    return kSampleExe;
}

SampleRun::SampleRun(std::string_view scenario) : ProgramRun(kSampleExe, scenario) {}

SampleRun::SampleRun(std::string_view scenario, const std::wstring& exePath) : ProgramRun(exePath, scenario) {}

} // namespace sample_e2e

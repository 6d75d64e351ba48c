#include "tests/soak/SoakProgram.h"

#include "tests/TestVemraQuorl/e2e/TestRun.h"
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include <algorithm>
#include <array>

namespace soak
{

namespace
{

namespace sample = sample_e2e::id;
namespace test = testvemraquorl_e2e::id;

const std::array<SoakProgram, 2> kPrograms{{
    {"sample", "sample_VemraQuorl", SAMPLE_EXE, sample_e2e::kBaseScenario, sample::AutoOpen, sample::SaveImages,
     sample::Log, sample::StartTemplate, sample::StartFeature, sample::Compare, false},
    {"test", "TestVemraQuorl", TESTVEMRAQUORL_EXE, testvemraquorl_e2e::kBaseScenario, test::AutoOpen, test::SaveImages,
     test::Log, test::RegFinger, test::VerifyFinger, test::Verify, true},
}};

} // namespace

const SoakProgram* FindSoakProgram(std::string_view key)
{
    const auto found =
        std::find_if(kPrograms.begin(), kPrograms.end(), [&](const SoakProgram& p) { return p.key == key; });
    return found != kPrograms.end() ? &*found : nullptr;
}

} // namespace soak

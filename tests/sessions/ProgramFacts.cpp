#include "tests/sessions/ProgramFacts.h"

#include "imaging/ProgramBuffers.h"
#include "tests/harness/Text.h"

namespace sessions
{

namespace
{
// The control ids are each program's resource.h values, the buffers its ImageBuffer.cpp's (imaging/ProgramBuffers.h).
const ProgramFacts kSample{Program::Sample,
                           harness::WindowsPath(SAMPLE_EXE),
                           1006,
                           1012,
                           1013,
                           1009,
                           harness::BmpVariant::Plain,
                           kSamplePixelArea,
                           L"",
                           L"",
                           0};
const ProgramFacts kTest{Program::Test,
                         harness::WindowsPath(TESTVEMRAQUORL_EXE),
                         1009,
                         1001,
                         1008,
                         0,
                         harness::BmpVariant::File,
                         kTestProgramPixelArea,
                         L"Finger Data",
                         L"关于 TestVemraQuorl",
                         0x0010};
} // namespace

const ProgramFacts& FactsOf(Program program)
{
    return program == Program::Sample ? kSample : kTest;
}

} // namespace sessions

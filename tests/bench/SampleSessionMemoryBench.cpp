// Not a test: what sample_VemraQuorl as built grows by over a long capture session under
// Wine. The program the end-to-end tests drive (the i686 one with a build/x86 tree), with its
// own manifest (the common controls 6, whose edit Wine 8 makes keep memory for every text
// added to a long log) and its whole log, never emptied; saving off. Every 100 swipes it
// prints the program's private bytes and its log's length, read while the reader fires.
// Run with: bash tests/wine/run.sh build/x64/tests/bench/sample_session_memory_bench.exe [swipes]
#include "tests/harness/LongSession.h"
#include "tests/harness/ProcessMemory.h"
#include "tests/harness/ReaderRun.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace
{
constexpr int kDefaultSwipes = 2000;
constexpr int kRowEvery = 100;

// One row: swipes fired so far, private bytes, the log's length in characters.
void PrintRow(harness::ReaderRun& run, std::ptrdiff_t fired)
{
    const std::size_t privateBytes = harness::PrivateBytesOfProcess(run.Program().Pid());
    const LRESULT logChars = harness::SendTo(run.Program().Control(sample_e2e::id::Log), WM_GETTEXTLENGTH);
    std::printf("%8td %12zu %10lld\n", fired, privateBytes / 1024, static_cast<long long>(logChars));
    std::fflush(stdout);
}

int RunBench(int swipes)
{
    const std::wstring exe = harness::WindowsPath(SAMPLE_EXE);
    harness::ReaderRun run(exe, sample_e2e::kBaseScenario + harness::LongSessionSwipes(0, swipes));
    std::printf("sample_VemraQuorl as built (%s), its own manifest, the whole log kept: private bytes and log length\n"
                "over %d capture swipes of 256 x 360 (saving off), read every %d swipes while the reader fires\n"
                "(private bytes: PrivateUsage, which Wine 8 gives as PagefileUsage)\n",
                harness::WideToUtf8(exe).c_str(), swipes, kRowEvery);
    std::printf("%8s %12s %10s\n", "swipes", "private KB", "log chars");
    run.Program().Click(sample_e2e::id::AutoOpen);
    run.Program().WaitForText(sample_e2e::id::Log, L"设备详细信息如下");
    PrintRow(run, 0);

    std::ptrdiff_t nextRow = kRowEvery;
    harness::RunSwipes(run, sample_e2e::id::StartFeature, "OnFeatureReady", 3600000, [&](std::ptrdiff_t fired) {
        if (fired < nextRow || fired >= swipes)
            return;
        PrintRow(run, fired);
        nextRow = (fired / kRowEvery + 1) * kRowEvery;
    });
    run.Program().WaitForText(sample_e2e::id::Log, L"特征获取成功\r\n");
    PrintRow(run, harness::SwipesFired(run));
    for (const std::string& line : run.ScenarioErrors())
        std::fprintf(stderr, "scenario: %s\n", line.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const int swipes = argc > 1 ? std::atoi(argv[1]) : kDefaultSwipes;
    if (swipes <= 0)
    {
        std::fprintf(stderr, "usage: sample_session_memory_bench [swipes > 0]\n");
        return 2;
    }
    try
    {
        return RunBench(swipes);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "sample_session_memory_bench: %s\n", error.what());
        return 1;
    }
}

// Benchmark (not a test): time to make one default-sized swipe image and its hex text.
// Run: wine64 simreader_bench.exe [repetitions]
#include "quorlscript/FingerprintImage.h"
#include "quorlscript/SwipeImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    using Clock = std::chrono::steady_clock;
    const auto time = [&](const char* what, auto&& work) {
        double best = 1e9, total = 0;
        for (int i = 0; i < repetitions; ++i)
        {
            const auto start = Clock::now();
            work(static_cast<uint32_t>(i));
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            best = std::min(best, ms);
            total += ms;
        }
        std::printf("%-28s best %.2f ms, mean %.2f ms (%d runs)\n", what, best, total / repetitions, repetitions);
    };
    size_t sink = 0;
    time("fingerprint 256x360", [&](uint32_t seed) {
        sink += quorlscript::GenerateFingerprint(256, 360, seed, quorlscript::kMaxGeneratedPixels).size();
    });
    time("swipe text 256x360", [&](uint32_t seed) {
        quorlscript::Swipe swipe;
        swipe.image.seed = seed;
        sink += quorlscript::SwipeImageText(swipe)->size();
    });
    time("swipe text capped 4 Mi px", [&](uint32_t seed) {
        quorlscript::Swipe swipe;
        swipe.width = swipe.height = 32767;
        swipe.image.seed = seed;
        sink += quorlscript::SwipeImageText(swipe)->size();
    });
    return sink == 0;
}

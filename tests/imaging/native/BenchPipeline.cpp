// Benchmark: one swipe through the whole portable pipeline next to a memcpy of the
// image text's size, and each of its steps; prints the ratio of the first two for each
// image size.
#include "tests/imaging/native/SwipeSteps.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>

DEFINE_BMP_IMAGE_BUFFER(1000000);

namespace
{
// The text and the output block are made once, outside the timed loop, so neither their allocation
// nor the making of the text counts towards the pipeline's time.
void BM_Pipeline(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const std::string text = MakeSwipeText(width, height, 1);
    std::vector<std::uint8_t> block(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSwipe(text, width, height, block));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_Memcpy(benchmark::State& state)
{
    // Two bytes of text for each pixel: 184320 for 256 by 360. The text made below must be at
    // least this long, since memcpy reads that many bytes from it.
    const std::size_t bytes = 2 * std::size_t(state.range(0)) * std::size_t(state.range(1));
    const std::string from = MakeSwipeText(int(state.range(0)), int(state.range(1)), 2);
    std::vector<char> to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        // Makes the compiler assume the copied bytes are read, so it cannot drop the copy as
        // unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// Both benchmarks need the same sizes and the same unit: the reporter pairs them by the size part
// of the name and prints both times as microseconds.
BENCHMARK(BM_Pipeline)->Args({256, 360})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Args({256, 360})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// Keeps the time of every run by its size argument and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::string name = run.benchmark_name();
            const std::string size = name.substr(name.find('/') + 1);
            if (name.rfind("BM_Pipeline", 0) == 0 || name.rfind("BM_Memcpy", 0) == 0)
                (name.rfind("BM_Pipeline", 0) == 0 ? m_pipeline : m_memcpy)[size] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [size, pipeline] : m_pipeline)
            if (m_memcpy.count(size) && m_memcpy[size] > 0)
                std::printf("pipeline/memcpy %s: %.1f us / %.2f us = %.1fx\n", size.c_str(), pipeline, m_memcpy[size],
                            pipeline / m_memcpy[size]);
    }

private:
    std::map<std::string, double> m_pipeline, m_memcpy;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // These stay alive until main returns, past the benchmark runs, because the registered
    // functions are copies that can still refer to data inside them.
    SwipeSteps small(256, 360), large(1000, 1000);
    for (auto* steps : {&small, &large})
        for (const SwipeSteps::Step& step : steps->Steps())
            benchmark::RegisterBenchmark(
                (std::string("Step ") + step.name + (steps == &small ? "/256/360" : "/1000/1000")).c_str(),
                [run = step.run](benchmark::State& state) {
                    for (auto _ : state)
                        benchmark::DoNotOptimize(run());
                })
                ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    // Has to come after the registrations above, since it runs what is registered at the time of
    // the call.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

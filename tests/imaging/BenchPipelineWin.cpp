// Timing of one swipe through the pipeline under Windows, next to a memcpy of the image
// text's size: the portable steps alone, and with the preview made through GDI
// (device bitmap from the BMP image, StretchBitmap to a quarter); then each portable step.
#include "imaging/Preview.h"

#include "classlib/Handle.h"
#include "tests/imaging/native/SwipeSteps.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

DEFINE_BMP_IMAGE_BUFFER(1000000);

namespace
{
volatile std::uint8_t g_sink;

// Microseconds per call of `work`, over at least half a second after a warm-up call.
double MicrosecondsPerCall(const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    work();
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    do
    {
        work();
        ++calls;
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(500));
    return std::chrono::duration<double, std::micro>(now - start).count() / double(calls);
}

void Measure(int width, int height)
{
    const std::string text = MakeSwipeText(width, height, 1);
    std::vector<std::uint8_t> block(text.size());
    std::vector<char> copy(text.size());
    CStretchImage stretcher;

    const double memcpyUs = MicrosecondsPerCall([&] {
        std::memcpy(copy.data(), text.data(), text.size());
        g_sink = static_cast<std::uint8_t>(copy[copy.size() / 2]);
    });
    const double portableUs = MicrosecondsPerCall([&] { g_sink = RunSwipe(text, width, height, block); });
    const double gdiUs = MicrosecondsPerCall([&] {
        std::fill(block.begin(), block.end(), 0);
        if (!DecodeFlipBuild(text, std::int32_t(text.size()), width, height, block))
            return;
        const UniqueBitmap full(CreateBmpBitmap(nullptr, g_bmpImage, g_bmpImageSize));
        const UniqueBitmap preview(stretcher.StretchBitmap(full.get(), PreviewSize(width), PreviewSize(height)));
        g_sink = preview ? 1 : 0;
    });
    std::printf("%dx%d: memcpy of %zu bytes %.1f us; pipeline %.1f us (%.1fx); with GDI preview %.1f us (%.1fx)\n",
                width, height, text.size(), memcpyUs, portableUs, portableUs / memcpyUs, gdiUs, gdiUs / memcpyUs);
    SwipeSteps steps(width, height);
    for (const SwipeSteps::Step& step : steps.Steps())
        std::printf("  %-14s %8.1f us\n", step.name, MicrosecondsPerCall([&] { g_sink = step.run(); }));
}
} // namespace

int main()
{
    Measure(256, 360);
    Measure(1000, 1000);
}

#include "quorlscript/FingerprintImage.h"

#include <algorithm>
#include <cmath>

namespace quorlscript
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

uint64_t SplitMix(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [lo, hi).
double Uniform(uint64_t& state, double lo, double hi)
{
    return lo + (hi - lo) * static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-53;
}

// Smooth value noise in [-1, 1] with features about one unit apart.
class ValueNoise
{
public:
    explicit ValueNoise(uint64_t seed) : m_seed(seed) {}

    double operator()(double x, double y) const
    {
        const double fx = std::floor(x), fy = std::floor(y);
        const auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
        const double tx = Smooth(x - fx), ty = Smooth(y - fy);
        const double top = Lerp(Lattice(ix, iy), Lattice(ix + 1, iy), tx);
        const double bottom = Lerp(Lattice(ix, iy + 1), Lattice(ix + 1, iy + 1), tx);
        return Lerp(top, bottom, ty);
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    double Lattice(int64_t x, int64_t y) const
    {
        uint64_t state =
            m_seed ^ (static_cast<uint64_t>(x) * 0x9E3779B1ull) ^ (static_cast<uint64_t>(y) * 0x85EBCA77C2B2AE63ull);
        return static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-52 - 1.0;
    }

    uint64_t m_seed;
};

// std::hypot guards against overflow that these small distances never reach, at a high cost.
double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// Per-pixel sensor noise in [-1, 1].
double Grain(uint64_t seed, size_t index)
{
    uint64_t state = seed ^ (index * 0x9E3779B97F4A7C15ull);
    return static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-52 - 1.0;
}

enum class Pattern
{
    LeftLoop,
    RightLoop,
    Whorl,
    Arch
};

// Everything that makes one finger differ from another.
struct Finger
{
    Pattern pattern;
    double coreX, coreY;   // pixels
    double period;         // ridge period, pixels
    double angle;          // small rotation of the pattern
    double loopLength;     // how far the loop's legs run down
    double coreRadius;     // where the core pattern gives way to arches
    double warp;           // amplitude of the low-frequency distortion, pixels
    double maskRx, maskRy; // the finger's elliptic outline
    double maskCx, maskCy;

    Finger(int32_t w, int32_t h, uint32_t seed)
    {
        uint64_t s = 0xF1A9E5C0DEull ^ seed;
        pattern = static_cast<Pattern>(SplitMix(s) % 4);
        coreX = w * Uniform(s, 0.42, 0.58);
        coreY = h * Uniform(s, 0.36, 0.50);
        period = Uniform(s, 11.0, 13.5);
        angle = Uniform(s, -0.20, 0.20);
        loopLength = h * Uniform(s, 0.15, 0.30);
        coreRadius = std::min(w, h) * Uniform(s, 0.28, 0.40);
        warp = Uniform(s, 2.0, 5.0);
        maskCx = w * Uniform(s, 0.47, 0.53);
        maskCy = h * Uniform(s, 0.50, 0.56);
        maskRx = w * Uniform(s, 0.40, 0.47);
        maskRy = h * Uniform(s, 0.42, 0.48);
    }

    // The ridge phase in pixels: ridges run where it is a multiple of the period. Every
    // part grows away from the core, so blending them never flattens the ridges out.
    double Phase(double dx, double dy) const
    {
        if (pattern == Pattern::Arch)
        {
            const double bump = std::exp(-dx * dx / (2 * coreRadius * coreRadius));
            return -dy + 0.9 * coreRadius * bump;
        }
        // Around the core: flattened arches above, ridges running across below.
        const double squash = 0.7 * std::exp(-std::max(dy, 0.0) / coreRadius);
        const double outer = Length(dx * squash, dy);
        const double r = Length(dx, dy) / coreRadius;
        const double weight = std::exp(-r * r);
        return weight * CorePhase(dx, dy) + (1 - weight) * outer;
    }

private:
    double CorePhase(double dx, double dy) const
    {
        if (pattern == Pattern::Whorl)
            return Length(dx, dy * 0.85);
        // A loop: distance to a slanted segment running down from the core.
        const double slant = pattern == Pattern::LeftLoop ? -0.35 : 0.35;
        const double norm = Length(slant, 1.0);
        const double vx = slant / norm, vy = 1.0 / norm;
        const double t = std::clamp(dx * vx + dy * vy, 0.0, loopLength);
        return Length(dx - t * vx, dy - t * vy);
    }
};

} // namespace

std::vector<uint8_t> GenerateFingerprint(int32_t width, int32_t height, uint32_t seed, size_t maxPixels)
{
    if (width <= 0 || height <= 0)
        return {};
    const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    const size_t count = static_cast<size_t>(std::min<uint64_t>(total, maxPixels));
    std::vector<uint8_t> pixels(count);

    const Finger f(width, height, seed);
    const ValueNoise warpX(seed * 7ull + 1), warpY(seed * 7ull + 2);
    const ValueNoise pressure(seed * 7ull + 3);
    const uint64_t grainSeed = seed * 7ull + 4;
    const double cosA = std::cos(f.angle), sinA = std::sin(f.angle);

    for (size_t i = 0; i < count; ++i)
    {
        const double x = static_cast<double>(i % static_cast<size_t>(width));
        const double y = static_cast<double>(i / static_cast<size_t>(width));
        // Outside the finger: bright background with a little sensor noise.
        const double mx = (x - f.maskCx) / f.maskRx, my = (y - f.maskCy) / f.maskRy;
        const double edge = 1.0 - (mx * mx + my * my);
        const double noise = 0.6 * Grain(grainSeed, i);
        if (edge <= 0)
        {
            pixels[i] = static_cast<uint8_t>(238 + 8 * noise);
            continue;
        }
        const double wx = x + f.warp * warpX(x / 45, y / 45);
        const double wy = y + f.warp * warpY(x / 45, y / 45);
        const double dx = (wx - f.coreX) * cosA - (wy - f.coreY) * sinA;
        const double dy = (wx - f.coreX) * sinA + (wy - f.coreY) * cosA;
        const double ridge = 0.5 + 0.5 * std::cos(2 * kPi * f.Phase(dx, dy) / f.period);
        // Contrast fades towards the outline and varies with the pressure of the press.
        const double contrast = std::min(1.0, edge * 6) * (0.85 + 0.15 * pressure(x / 60, y / 60));
        const double value = 238 - contrast * 190 * ridge + 10 * noise;
        pixels[i] = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
    }
    return pixels;
}

} // namespace quorlscript

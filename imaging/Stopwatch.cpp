#include "imaging/Stopwatch.h"

namespace
{
std::FILE* StandardOutput() noexcept
{
    return stdout;
}
} // namespace

const CounterSource& SystemCounterSource() noexcept
{
    static const CounterSource source{&::QueryPerformanceFrequency, &::QueryPerformanceCounter, &StandardOutput};
    return source;
}

CStopwatch::CStopwatch() noexcept : CStopwatch(SystemCounterSource()) {}

CStopwatch::CStopwatch(const CounterSource& source) noexcept : m_frequency(0), m_start(0), m_source(&source)
{
    LARGE_INTEGER frequency{};
    m_bAvailable = m_source->queryFrequency(&frequency);
    m_frequency = frequency.QuadPart;
}

bool CStopwatch::Start() noexcept
{
    if (!m_bAvailable)
        return false;
    LARGE_INTEGER now{};
    const BOOL ok = m_source->queryCounter(&now);
    m_start = now.QuadPart;
    return ok != FALSE;
}

long double CStopwatch::GetElapsedSeconds() noexcept
{
    if (!m_bAvailable)
        return 0.0L;
    LARGE_INTEGER now{};
    m_source->queryCounter(&now);
    // At 10,000,000 ticks per second, a difference of 25,000,000 gives 2.5 and prints 2.500000.
    const double ticks = static_cast<double>(now.QuadPart - m_start);
    std::fprintf(m_source->output(), "%f\n", ticks / static_cast<double>(m_frequency));
    return static_cast<long double>(ticks) / static_cast<long double>(m_frequency);
}

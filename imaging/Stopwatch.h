#pragma once
// Interval timer on the performance counter; every reading is also printed as "%f\n".
#include <windows.h>

#include <cstdint>
#include <cstdio>

// Where a stopwatch reads its ticks and prints its readings; tests substitute their own.
struct CounterSource
{
    BOOL(WINAPI* queryFrequency)(LARGE_INTEGER*);
    BOOL(WINAPI* queryCounter)(LARGE_INTEGER*);
    std::FILE* (*output)(); // stream for the readings, looked up when printing
};

// The system's performance counter and standard output.
const CounterSource& SystemCounterSource() noexcept;

class CStopwatch
{
public:
    CStopwatch() noexcept;
    explicit CStopwatch(const CounterSource& source) noexcept;

    // Takes the start reading; false when there is no counter or it cannot be read.
    bool Start() noexcept;
    // Seconds since Start, also printed; 0.0 and nothing printed without a counter.
    long double GetElapsedSeconds() noexcept;

    BOOL m_bAvailable;
    std::int64_t m_frequency;
    std::int64_t m_start;

private:
    const CounterSource* m_source;
};

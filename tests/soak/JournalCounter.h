#pragma once
// The simulated reader's journal read as it grows: only the bytes appended since the last
// look are read, so that a journal of a long session (megabytes) costs the same to watch at
// its end as at its start.
#include <windows.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace soak
{

// The journal lines a soak counts.
enum class JournalLine
{
    Swipe,         // an OnSwipeImage fired
    TemplateReady, // an enrolment's OnTemplateReady fired
    FeatureReady,  // a capture's OnFeatureReady fired
    Match,         // a MatchTemplate call: a comparison
    DeviceCode,    // GetDeviceCode: the last call of an open's detail block
    Exception,     // an exception the reader caught inside a call or an event
    ScenarioError, // a scenario line the reader could not apply
    Count
};

class JournalCounter
{
public:
    explicit JournalCounter(std::wstring path) : m_path(std::move(path)) {}

    // Reads what was appended since the last call and counts its whole lines.
    void Update();
    long long Count(JournalLine line) const noexcept { return m_counts[static_cast<std::size_t>(line)]; }
    // The journal's length in bytes when last read.
    unsigned long long Bytes() const noexcept { return m_offset; }

private:
    void CountLine(std::string_view line);

    std::wstring m_path;
    unsigned long long m_offset = 0;
    std::string m_partial; // a line still being written
    std::array<long long, static_cast<std::size_t>(JournalLine::Count)> m_counts{};
};

} // namespace soak

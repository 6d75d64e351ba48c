#include "tests/soak/JournalCounter.h"

#include "classlib/Handle.h"

#include <vector>

namespace soak
{

namespace
{

struct Watched
{
    JournalLine line;
    std::string_view start;
};
// What each counted line starts with, as the reader writes it.
constexpr Watched kWatched[] = {
    {JournalLine::Swipe, "Fire OnSwipeImage "},         {JournalLine::TemplateReady, "Fire OnTemplateReady"},
    {JournalLine::FeatureReady, "Fire OnFeatureReady"}, {JournalLine::Match, "MatchTemplate "},
    {JournalLine::DeviceCode, "GetDeviceCode"},         {JournalLine::Exception, "Exception "},
    {JournalLine::ScenarioError, "ScenarioError "},
};
static_assert(std::size(kWatched) == static_cast<std::size_t>(JournalLine::Count), "one start for every counted line");

} // namespace

void JournalCounter::Update()
{
    // The reader opens and closes the journal for every line: shared for writing, and the
    // file may not exist before the program has created its reader.
    const UniqueFileHandle file(::CreateFileW(m_path.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(m_offset);
    if (!::SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN))
        return;
    std::vector<char> chunk(64 * 1024);
    DWORD read = 0;
    while (::ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr) && read > 0)
    {
        m_offset += read;
        m_partial.append(chunk.data(), read);
        std::size_t start = 0;
        for (std::size_t end; (end = m_partial.find('\n', start)) != std::string::npos; start = end + 1)
            CountLine(std::string_view(m_partial).substr(start, end - start));
        m_partial.erase(0, start);
    }
}

void JournalCounter::CountLine(std::string_view line)
{
    for (const Watched& watched : kWatched)
        if (line.starts_with(watched.start))
            ++m_counts[static_cast<std::size_t>(watched.line)];
}

} // namespace soak

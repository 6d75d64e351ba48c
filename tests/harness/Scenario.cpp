#include "tests/harness/Scenario.h"
#include "quorlscript/Script.h"

#include <algorithm>

namespace harness
{

Scenario::Scenario(std::string_view text)
{
    m_file.Write(text);
}

std::string ScenarioString(std::string_view text)
{
    return quorlscript::ScenarioQuote(text);
}

std::vector<std::string> Journal::Lines() const
{
    const std::string text = m_file.Read();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        // Only text ended by a line feed counts: "a\r\nb" gives just "a", and b appears in a later
        // call once its line end is there.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break; // a line still being written
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Journal::LinesFrom(size_t first) const
{
    std::vector<std::string> lines = Lines();
    // Clamped, so that a mark past the end, say 5 with 3 lines, gives an empty result instead of
    // an invalid erase range.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())));
    return lines;
}

std::vector<std::string> CallsOnly(const std::vector<std::string>& lines)
{
    std::vector<std::string> calls;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(calls),
                 [](const std::string& line) { return line.rfind("Fire ", 0) != 0; });
    return calls;
}

} // namespace harness

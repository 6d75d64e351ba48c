#include "TextLines.h"

namespace recorder_test
{

std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        const size_t end = text.find('\n', start);
        // Without a newline, end is npos and substr stops at the text's end.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace recorder_test

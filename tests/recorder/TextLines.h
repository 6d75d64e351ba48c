#pragma once
// A recording's or journal's text as lines.
#include <string>
#include <vector>

namespace recorder_test
{

// The lines of `text`, split at '\n' (kept out of the lines); a last line without one counts.
std::vector<std::string> TextLines(const std::string& text);

} // namespace recorder_test

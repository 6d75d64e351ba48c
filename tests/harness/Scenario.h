#pragma once
// The simulated reader's inputs and outputs for one run: a scenario file written by the
// test and a fresh journal file that the reader appends one line per call to.
#include "tests/harness/TempFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace harness
{

class Scenario
{
public:
    // text: directives, UTF-8, one a line.
    explicit Scenario(std::string_view text);
    const std::wstring& Path() const noexcept { return m_file.Path(); }

private:
    TempFile m_file{L"qsc"};
};

// A string token of a scenario that reads back as exactly this UTF-8 text: the format's own
// writer (quorlscript::ScenarioQuote).
std::string ScenarioString(std::string_view text);

class Journal
{
public:
    Journal() = default;
    const std::wstring& Path() const noexcept { return m_file.Path(); }

    // Every line written so far, without line ends (UTF-8).
    std::vector<std::string> Lines() const;
    // The lines from index first on: what happened after a mark taken with Lines().size().
    std::vector<std::string> LinesFrom(size_t first) const;

private:
    TempFile m_file{L"qjr"};
};

// The lines that do not start with "Fire ": the calls the program made.
std::vector<std::string> CallsOnly(const std::vector<std::string>& lines);

} // namespace harness

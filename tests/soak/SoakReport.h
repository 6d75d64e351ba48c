#pragma once
// A soak's figures over time: a line on the console and a CSV row for each sample, and the
// summary at the end.
#include "tests/soak/ProcessFigures.h"

#include "classlib/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace soak
{

struct SoakRow
{
    double seconds = 0;
    long long swipes = 0;
    long long enrolments = 0;
    long long comparisons = 0;
    ProcessFigures figures;
    long long logChars = 0; // the log edit's length (WM_GETTEXTLENGTH)
    unsigned long long journalBytes = 0;
};

class SoakReport
{
public:
    // Creates the CSV file (a Unix or Windows path) with its header; throws HarnessError
    // when it cannot.
    SoakReport(std::string_view program, const std::string& csvPath);

    void Add(const SoakRow& row);
    // The summary lines, each starting with the program's name; `verdict` ends them.
    void PrintSummary(std::string_view verdict) const;

private:
    std::string m_program;
    UniqueFile m_csv;
    std::vector<SoakRow> m_rows;
};

} // namespace soak

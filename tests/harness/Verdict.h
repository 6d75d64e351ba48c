#pragma once
// A comparison as a reader program logs it, checked against the stopwatch reading the program
// printed: for the test programs, which link GoogleTest.
#include "tests/harness/ReaderRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace harness
{

// `block` (UTF-8) must be the comparison block exactly: separator, the verdict with `score`,
// a time of three decimals, separator. The time must be the stopwatch reading the program
// printed last (seconds, six decimals; standard output is in text mode, so its line ends
// are CR LF).
inline void ExpectVerdict(const ReaderRun& run, const std::string& block, int score)
{
    const std::string verdict = score > 50 ? "Verify successfully!!!Score:" : "Verify failure!!!error code:";
    const std::regex pattern("-{39}\r\n" + std::regex_replace(verdict, std::regex(R"([!.])"), R"(\$&)") +
                             std::to_string(score) +
                             ",\r\ntime Spend:([0-9]+\\.[0-9]{3}) millisecond\\.\r\n -{39}\r\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(block, match, pattern)) << block;

    const std::string output = run.Output();
    std::smatch reading;
    ASSERT_TRUE(std::regex_search(output, reading, std::regex("([0-9]+\\.[0-9]{6})\r?\n$"))) << output;
    EXPECT_NEAR(std::stod(reading[1]) * 1000.0, std::stod(match[1]), 0.0015) << output;
}

} // namespace harness

#include "quorlcheck/report/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorlcheck
{
namespace
{

TEST(Numbers, WrittenTheSameInAnyLocale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        std::string written, expected;
    } cases[] = {
        {Fixed(14.2, 1), "14.2"},
        {Fixed(0.05, 1), "0.1"},
        {Fixed(1e300, 0).substr(0, 4), "1000"},
        {Fixed(inf, 1), "inf"},
        {Fixed(2.5, -3), "2"},
        {Exact(0.1), "0.1"},
        {Exact(161), "161"},
        {Exact(-0.034), "-0.034"},
        {Readable(161.04), "161"},
        {Readable(12.54), "12.5"},
        {Readable(3.254), "3.25"},
        {Readable(0.0344), "0.034"},
        {Readable(-12.54), "-12.5"},
        {JUnitSeconds(1.5), "1.500"},
        {JUnitSeconds(nan), "0.000"},
        {JUnitSeconds(-inf), "0.000"},
        {JUnitSeconds(-2.5), "0.000"},
        {JUnitSeconds(-0.0001), "0.000"},
        {JUnitSeconds(1e7), "10000000.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected);
}

} // namespace
} // namespace quorlcheck

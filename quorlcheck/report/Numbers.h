#pragma once
// Numbers in the reports, written the same whatever the locale.
#include <string>

namespace quorlcheck
{

// `decimals` digits after the point ("14.2"); "nan" or "inf" for a value that is not finite.
std::string Fixed(double value, int decimals);

// The shortest text that reads back as the same double ("12.5", "161", "0.034"): for the
// machine-read values of the JUnit file.
std::string Exact(double value);

// For people: three significant digits or more ("161", "12.5", "3.25", "0.034").
std::string Readable(double value);

// Seconds as the JUnit schema takes them: three decimals and no sign or exponent, 0 for a
// negative value and one that is not finite.
std::string JUnitSeconds(double seconds);

} // namespace quorlcheck

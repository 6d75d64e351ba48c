#include "quorlcheck/report/Numbers.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace quorlcheck
{

namespace
{

// Room for any double in fixed notation with a few decimals (DBL_MAX has 309 digits).
constexpr int kNumberRoom = 330;
// A sign, 309 digits, the point and 9 decimals make 320 characters, which fit in kNumberRoom.
constexpr int kMaxDecimals = 9;

std::string Written(double value, std::optional<int> decimals)
{
    char text[kNumberRoom];
    const std::to_chars_result written =
        decimals ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, *decimals)
                 : std::to_chars(text, text + sizeof text, value);
    return written.ec == std::errc{} ? std::string(text, written.ptr) : std::string("?");
}

} // namespace

std::string Fixed(double value, int decimals)
{
    return Written(value, decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals);
}

std::string Exact(double value)
{
    return Written(value, std::nullopt);
}

std::string Readable(double value)
{
    const double size = std::fabs(value);
    // The choice looks at the value before rounding, so 9.996 gets two decimals and reads "10.00".
    // NaN fails each comparison and ends at 3.
    return Fixed(value, size >= 100 ? 0 : size >= 10 ? 1 : size >= 1 ? 2 : 3);
}

std::string JUnitSeconds(double seconds)
{
    return Fixed(std::isfinite(seconds) && seconds > 0 ? seconds : 0, 3); // also no "-0.000"
}

} // namespace quorlcheck

#include "tests/soak/SoakOptions.h"

#include <charconv>
#include <string_view>

namespace soak
{

namespace
{

template <class Number> bool ParseNumber(std::string_view text, Number& value)
{
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && value >= 0;
}

// "<width>x<height>", each 1 to 4096.
bool ParseSize(std::string_view text, int& width, int& height)
{
    const auto x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width >= 1 && width <= 4096 && height >= 1 && height <= 4096;
}

} // namespace

std::optional<SoakOptions> ParseSoakOptions(int argc, char** argv, std::string& error)
{
    SoakOptions options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
        {
            error = "no value after " + std::string(option);
            return std::nullopt;
        }
        // The extra step of i consumes the value, so the loop moves on by a pair. An option given
        // twice keeps its last value.
        const std::string_view value = argv[++i];
        bool good = true;
        if (option == "--program")
            good = (options.program = FindSoakProgram(value)) != nullptr;
        else if (option == "--minutes")
            good = ParseNumber(value, options.minutes) && options.minutes > 0;
        else if (option == "--csv")
            options.csvPath = value;
        else if (option == "--every")
            good = ParseNumber(value, options.everySeconds) && options.everySeconds > 0;
        else if (option == "--empty-log-every")
            good = ParseNumber(value, options.emptyLogEvery);
        else if (option == "--capture-swipes")
            good = ParseNumber(value, options.captureSwipes) && options.captureSwipes > 0;
        else if (option == "--image")
            good = ParseSize(value, options.imageWidth, options.imageHeight);
        else
        {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
        if (!good)
        {
            error = "bad value for " + std::string(option) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    // A given --minutes of 0 was refused above, so 0 here means the option was absent.
    if (!options.program || options.minutes <= 0 || options.csvPath.empty())
    {
        error = "--program, --minutes and --csv are needed";
        return std::nullopt;
    }
    return options;
}

} // namespace soak

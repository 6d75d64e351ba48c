// quorlcheck's command line.
#include "quorlcheck/Options.h"

#include <cwchar>
#include <cwctype>
#include <string_view>

namespace quorlcheck {
namespace {

// More than the check has: --from beyond its last step runs none.
constexpr long long kMaxSteps = 1000;

// A switch that takes a value, and where the value goes.
struct ValueSwitch
{
    const wchar_t* name;
    std::wstring Options::*target;
};

constexpr ValueSwitch kValueSwitches[] = {
    {L"--dll", &Options::dll},
    {L"--junit", &Options::junit},
    {L"--html", &Options::html},
    {L"--images", &Options::images},
};

// A whole decimal number within [low, high]; nothing otherwise.
std::optional<long long> WholeNumber(std::wstring_view text, long long low, long long high)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Quotes one argument as CommandLineToArgvW reads it back.
void AppendQuoted(std::wstring& line, std::wstring_view argument)
{
    line += L" \"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

} // namespace

std::wstring Options::ImageFolder() const
{
    if (!html.empty())
        return html + L"\\images";
    return images;
}

ParsedOptions ParseOptions(int argc, const wchar_t* const* argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const auto value = [&]() -> std::wstring_view { return argv[++i]; };
        if (arg == L"--help" || arg == L"-h" || arg == L"/?") {
            options.help = true;
            continue;
        }
        if (arg == L"--interactive") {
            options.interactive = true;
            continue;
        }
        if (arg == L"--worker") {
            options.worker = true;
            continue;
        }
        bool taken = false;
        for (const ValueSwitch& sw : kValueSwitches) {
            if (arg != sw.name)
                continue;
            if (!hasValue || std::wstring_view(argv[i + 1]).empty())
                return {std::nullopt, std::wstring(sw.name) + L" needs a path"};
            options.*sw.target = value();
            taken = true;
        }
        if (taken)
            continue;
        if (arg == L"--timeout" || arg == L"--pipe" || arg == L"--from") {
            // Seconds; a handle value; a step's index.
            const long long low = arg == L"--timeout" || arg == L"--pipe" ? 1 : 0;
            const long long high = arg == L"--timeout" ? 3600 : arg == L"--pipe" ? 0xFFFFFFFFLL : kMaxSteps;
            const auto number = hasValue ? WholeNumber(argv[i + 1], low, high) : std::nullopt;
            if (!number)
                return {std::nullopt, std::wstring(arg) + (arg == L"--timeout" ? L" needs whole seconds from 1 to 3600"
                                                                               : L" needs a whole number")};
            ++i;
            if (arg == L"--timeout")
                options.timeoutSeconds = static_cast<int>(*number);
            else if (arg == L"--pipe")
                options.pipe = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(*number));
            else
                options.firstStep = static_cast<int>(*number);
            continue;
        }
        return {std::nullopt, L"unknown argument: " + std::wstring(arg)};
    }
    if (!options.html.empty() && !options.images.empty())
        return {std::nullopt, L"--images and --html both name where images go: give one"};
    if (options.worker && !options.pipe)
        return {std::nullopt, L"--worker needs --pipe"};
    return {options, {}};
}

std::wstring WorkerArguments(const Options& options, HANDLE pipe, int firstStep)
{
    std::wstring line = L"--worker --pipe " + std::to_wstring(reinterpret_cast<ULONG_PTR>(pipe)) + L" --from "
                        + std::to_wstring(firstStep) + L" --timeout " + std::to_wstring(options.timeoutSeconds);
    if (options.interactive)
        line += L" --interactive";
    for (const ValueSwitch& sw : kValueSwitches) {
        if ((options.*sw.target).empty())
            continue;
        line += L' ';
        line += sw.name;
        AppendQuoted(line, options.*sw.target);
    }
    return line;
}

const wchar_t* UsageText() noexcept
{
    return L"quorlcheck: checks that a QuorlCtrl component behaves as sample_VemraQuorl and TestVemraQuorl expect.\n"
           L"\n"
           L"usage: quorlcheck [--dll <path>] [--interactive] [--timeout <s>] [--junit <file>]\n"
           L"                  [--html <folder> | --images <folder>]\n"
           L"\n"
           L"  --dll <path>     check the class of this DLL, unregistered (default: the registered QuorlCtrl)\n"
           L"  --interactive    for a real reader: asks for each swipe; press s to skip a step\n"
           L"  --timeout <s>    seconds to wait for each answer or event (default 10)\n"
           L"  --junit <file>   write the results as a JUnit XML file\n"
           L"  --html <folder>  write an HTML report there, captured images in its images folder\n"
           L"  --images <folder> save the captured images there (without --html, none are saved)\n"
           L"\n"
           L"Every step ends as pass, deviation (legal, handled by the programs in a particular way),\n"
           L"failure or skipped. The component runs in a worker process: a crash or a hang fails\n"
           L"its step and the check goes on where it can.\n"
           L"\n"
           L"exit codes: 0 no step failed; 1 a step failed; 2 the command line is wrong;\n"
           L"            3 the check could not run.\n";
}

} // namespace quorlcheck

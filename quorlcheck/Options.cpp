// quorlcheck's command line.
#include "quorlcheck/Options.h"

#include <cwchar>
#include <cwctype>
#include <string_view>

namespace quorlcheck
{
namespace
{

// More than the check has: --from beyond its last step runs none.
constexpr long long kMaxSteps = 1000;

// A switch without a value, and what it turns on.
struct FlagSwitch
{
    const wchar_t* name;
    bool Options::*target;
};

constexpr FlagSwitch kFlagSwitches[] = {
    {L"--help", &Options::help},
    {L"-h", &Options::help},
    {L"/?", &Options::help},
    {L"--version", &Options::version},
    {L"--interactive", &Options::interactive},
    {L"--worker", &Options::worker},
    {L"--probe", &Options::probe},
};

// A switch that takes a value, and where the value goes.
struct ValueSwitch
{
    const wchar_t* name;
    std::wstring Options::*target;
    const wchar_t* value; // what it needs, for the refusal
};

constexpr ValueSwitch kValueSwitches[] = {
    {L"--dll", &Options::dll, L"a path"},
    {L"--junit", &Options::junit, L"a path"},
    {L"--html", &Options::html, L"a path"},
    {L"--images", &Options::images, L"a path"},
    {L"--steps", &Options::steps, L"step ids or patterns"},
    {L"--handover", &Options::handover, L"a path"}, // the worker's, from the front
};

// A switch that takes a whole number within [low, high], and where it goes.
struct NumberSwitch
{
    const wchar_t* name;
    long long low;
    long long high;
    // Appended straight to the name, hence the leading space in each text: "--timeout 0" is
    // refused with "--timeout needs whole seconds from 1 to 3600".
    const wchar_t* refusal;
    // A function, not a member pointer, because the targets differ in type (int and HANDLE).
    // ParseOptions calls it only with a number already checked against low and high, so the
    // narrowing casts lose nothing.
    void (*set)(Options&, long long);
};

constexpr NumberSwitch kNumberSwitches[] = {
    {L"--timeout", 1, 3600, L" needs whole seconds from 1 to 3600",
     [](Options& o, long long v) { o.timeoutSeconds = static_cast<int>(v); }},
    {L"--pipe", 1, 0xFFFFFFFFLL, L" needs a whole number",
     [](Options& o, long long v) { o.pipe = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(v)); }},
    {L"--from", 0, kMaxSteps, L" needs a whole number",
     [](Options& o, long long v) { o.firstStep = static_cast<int>(v); }},
};

// A whole decimal number within [low, high]; nothing otherwise.
std::optional<long long> WholeNumber(std::wstring_view text, long long low, long long high)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (const wchar_t c : text)
    {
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
    for (const wchar_t c : argument)
    {
        if (c == L'\\')
        {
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
    // The HTML folder decides first. ParseOptions refuses both switches together, so no parsed
    // --images value is passed over here.
    if (!html.empty())
        return html + L"\\images";
    return images;
}

ParsedOptions ParseOptions(int argc, const wchar_t* const* argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::wstring_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const auto value = [&]() -> std::wstring_view { return argv[++i]; };
        bool taken = false;
        for (const FlagSwitch& sw : kFlagSwitches)
            if (arg == sw.name)
                taken = options.*sw.target = true;
        if (taken)
            continue;
        for (const ValueSwitch& sw : kValueSwitches)
        {
            if (arg != sw.name)
                continue;
            if (!hasValue || std::wstring_view(argv[i + 1]).empty())
                return {std::nullopt, std::wstring(sw.name) + L" needs " + sw.value};
            options.*sw.target = value();
            taken = true;
        }
        if (taken)
            continue;
        for (const NumberSwitch& sw : kNumberSwitches)
        {
            if (arg != sw.name)
                continue;
            const auto number = hasValue ? WholeNumber(argv[i + 1], sw.low, sw.high) : std::nullopt;
            if (!number)
                return {std::nullopt, std::wstring(sw.name) + sw.refusal};
            ++i;
            sw.set(options, *number);
            taken = true;
        }
        if (taken)
            continue;
        return {std::nullopt, L"unknown argument: " + std::wstring(arg)};
    }
    if (!options.html.empty() && !options.images.empty())
        return {std::nullopt, L"--images and --html both name where images go: give one"};
    if (options.worker && !options.pipe)
        return {std::nullopt, L"--worker needs --pipe"};
    if (options.probe && !options.worker)
        return {std::nullopt, L"--probe is a worker's switch: it needs --worker"};
    return {options, {}};
}

std::wstring WorkerArguments(const Options& options, HANDLE pipe, int firstStep)
{
    std::wstring line = L"--worker --pipe " + std::to_wstring(reinterpret_cast<ULONG_PTR>(pipe)) + L" --from " +
                        std::to_wstring(firstStep) + L" --timeout " + std::to_wstring(options.timeoutSeconds);
    if (options.interactive)
        line += L" --interactive";
    for (const ValueSwitch& sw : kValueSwitches)
    {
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
           L"                  [--html <folder> | --images <folder>] [--steps <ids>]\n"
           L"       quorlcheck --help | --version\n"
           L"\n"
           L"  --dll <path>     check the class of this DLL, unregistered (default: the registered QuorlCtrl)\n"
           L"  --interactive    for a real reader: asks for each swipe; press s to skip a step\n"
           L"  --timeout <s>    seconds to wait for each answer or event (default 10)\n"
           L"  --junit <file>   write the results as a JUnit XML file\n"
           L"  --html <folder>  write an HTML report there, captured images in its images folder\n"
           L"  --images <folder> save the captured images there (without --html, none are saved)\n"
           L"  --steps <ids>    run only these steps: ids or patterns, comma-separated (opening.*,comparison.match);\n"
           L"                   what they judge (a comparison's template and feature) is brought first, unreported\n"
           L"  --version        print the checker's version\n"
           L"\n"
           L"Report and image folders are created, nested ones too, before the check starts.\n"
           L"\n"
           L"Every step ends as pass, deviation (legal, handled by the programs in a particular way),\n"
           L"failure or skipped. The component runs in a worker process: a crash or a hang fails\n"
           L"its step and the check goes on where it can.\n"
           L"\n"
           L"exit codes: 0 every step ran and none failed (deviations do not fail a check);\n"
           L"            1 a step failed; 2 the command line is wrong;\n"
           L"            3 the check could not run, or not all of it: no component to check (not registered;\n"
           L"              a DLL that is missing, cannot be loaded, is 64-bit or is no QuorlCtrl), a worker\n"
           L"              process that cannot start, a report that cannot be written, steps that did not run.\n"
           L"Problems of the checker and of the machine go to standard error, with what to do.\n";
}

} // namespace quorlcheck

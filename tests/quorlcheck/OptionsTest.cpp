// quorlcheck's command line: the worker's arguments read back as the front gave them (paths
// with blanks, quotes and trailing backslashes included), and wrong values refused.
#include "quorlcheck/Options.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <memory>
#include <vector>

namespace quorlcheck
{
namespace
{

// The options a process started with `arguments` after its path would read.
ParsedOptions ParseLine(const std::wstring& arguments)
{
    // The quoted program path fills argv[0], which CommandLineToArgvW splits by simpler rules than
    // the rest, so the arguments under test start at index 1 as in a real process.
    const std::wstring line = L"\"C:\\tools\\quorlcheck.exe\" " + arguments;
    int count = 0;
    // One LocalFree releases the pointer array and the strings together, and only once
    // ParseOptions has returned.
    std::unique_ptr<wchar_t*, decltype(&::LocalFree)> argv(::CommandLineToArgvW(line.c_str(), &count), &::LocalFree);
    // Handed back as a refusal, so the calling test fails on its own expectations instead of
    // passing a null argv on.
    if (!argv)
        return {std::nullopt, L"CommandLineToArgvW failed"};
    return ParseOptions(count, argv.get());
}

TEST(QuorlcheckOptionsTest, TheWorkerReadsBackWhatTheFrontGave)
{
    Options options;
    options.interactive = true;
    options.timeoutSeconds = 42;
    options.dll = L"C:\\Program Files (x86)\\Reader \"Q\"\\quorl.dll";
    // The hard case for quoting: put plainly between quotes, the last backslash would escape the
    // closing quote and the next argument would be swallowed.
    options.junit = L"D:\\out dir\\";
    options.images = L"\\\\server\\share\\images\\\\";
    // Only the number is compared, 0x1F4 being 500. It must not be 0, which --pipe refuses.
    const auto pipe = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x1F4));
    const ParsedOptions parsed = ParseLine(WorkerArguments(options, pipe, 17));
    ASSERT_TRUE(parsed.options) << testing::PrintToString(parsed.error);
    const Options& back = *parsed.options;
    EXPECT_TRUE(back.worker);
    EXPECT_EQ(back.pipe, pipe);
    EXPECT_EQ(back.firstStep, 17);
    EXPECT_TRUE(back.interactive);
    EXPECT_EQ(back.timeoutSeconds, 42);
    EXPECT_EQ(back.dll, options.dll);
    EXPECT_EQ(back.junit, options.junit);
    EXPECT_EQ(back.images, options.images);
    // Left unset above because --html and --images exclude each other; a worker line naming both
    // would be refused.
    EXPECT_EQ(back.html, L"");
    EXPECT_FALSE(back.help);
}

TEST(QuorlcheckOptionsTest, HelpInEachSpellingVersionAndNothingElseByDefault)
{
    for (const wchar_t* help : {L"--help", L"-h", L"/?"})
    {
        const ParsedOptions parsed = ParseLine(help);
        ASSERT_TRUE(parsed.options);
        EXPECT_TRUE(parsed.options->help);
    }
    const ParsedOptions version = ParseLine(L"--version");
    ASSERT_TRUE(version.options);
    EXPECT_TRUE(version.options->version);
    EXPECT_FALSE(version.options->help);
    const ParsedOptions plain = ParseLine(L"");
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->help || plain.options->version || plain.options->interactive || plain.options->worker ||
                 plain.options->probe);
    EXPECT_EQ(plain.options->timeoutSeconds, kDefaultTimeoutSeconds);
    EXPECT_EQ(plain.options->ImageFolder(), L"") << "no images saved unless asked";
}

TEST(QuorlcheckOptionsTest, WrongValuesAreRefusedWithTheReason)
{
    struct Case
    {
        const wchar_t* arguments;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {L"--timeout 0", L"--timeout needs whole seconds from 1 to 3600"},
        {L"--timeout 3601", L"--timeout needs whole seconds from 1 to 3600"},
        {L"--timeout 5s", L"--timeout needs whole seconds from 1 to 3600"},
        {L"--timeout", L"--timeout needs whole seconds from 1 to 3600"},
        {L"--dll", L"--dll needs a path"},
        {L"--junit \"\"", L"--junit needs a path"},
        {L"--html a --images b", L"--images and --html both name where images go: give one"},
        {L"--worker --from 3", L"--worker needs --pipe"},
        {L"--worker --pipe 0", L"--pipe needs a whole number"},
        {L"--probe", L"--probe is a worker's switch: it needs --worker"},
        {L"--verbose", L"unknown argument: --verbose"},
    };
    for (const Case& c : cases)
    {
        const ParsedOptions parsed = ParseLine(c.arguments);
        EXPECT_FALSE(parsed.options) << testing::PrintToString(std::wstring(c.arguments));
        EXPECT_EQ(parsed.error, c.reason) << testing::PrintToString(std::wstring(c.arguments));
    }
}

} // namespace
} // namespace quorlcheck

#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <algorithm>

namespace testvemraquorl_e2e
{

namespace
{

const std::wstring kTestExe = harness::WindowsPath(TESTVEMRAQUORL_EXE);

// The text in a code page; throws when a character has no code there.
std::string Encode(std::wstring_view wide, UINT codePage)
{
    // WideCharToMultiByte fails on a length of 0, so empty text is answered before the call.
    if (wide.empty())
        return {};
    BOOL lost = FALSE;
    const int size = static_cast<int>(wide.size());
    // This call only measures. The explicit length leaves out a terminator, so two Chinese
    // characters give n = 4 and a string of exactly 4 bytes.
    const int n = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &lost);
    std::string bytes(static_cast<size_t>(std::max(n, 0)), '\0');
    ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), n, nullptr, &lost);
    // WC_NO_BEST_FIT_CHARS matters here: without it a lookalike character could be substituted and
    // lost would stay FALSE.
    if (lost)
        throw harness::HarnessError("no code page " + std::to_string(codePage) + " code for \"" +
                                    harness::WideToUtf8(wide) + "\"");
    return bytes;
}

std::wstring Decode(std::string_view bytes, UINT codePage)
{
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), n);
    return wide;
}

} // namespace

std::string Cp936(std::string_view utf8)
{
    return Encode(harness::Utf8ToWide(utf8), 936);
}

std::string Utf8(std::string_view cp936)
{
    return harness::WideToUtf8(Decode(cp936, 936));
}

std::string BaseOpenLog()
{
    return "Deivce COM init successfully\r\n" + kSeparator +
           "Device info:\r\nsn:SN-0042\r\n当前设备的设备标识为：标识-7\r\npid:305419896\r\nvid:-2\r\nDeviceCode:5\r\n" +
           kSeparator;
}

TestRun::TestRun(std::string_view scenario, const std::wstring& arguments) : TestRun(scenario, arguments, kTestExe) {}

TestRun::TestRun(std::string_view scenario, const std::wstring& arguments, const std::wstring& exePath)
    : ProgramRun(exePath, scenario, arguments)
{
    if (::GetACP() != 936)
        throw harness::HarnessError("the tests need the Wine session under code page 936 (LC_ALL=zh_CN.UTF-8), not " +
                                    std::to_string(::GetACP()));
}

std::vector<std::string> TestRun::ListLines()
{
    std::vector<std::string> lines;
    for (const std::wstring& line : Program().ListLines(id::Devices))
        lines.push_back(Encode(line, CP_ACP));
    return lines;
}

} // namespace testvemraquorl_e2e

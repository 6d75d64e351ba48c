#pragma once
// One run of TestVemraQuorl against the simulated reader, and the control ids and fixed texts
// of its main dialog. The program is ANSI: its texts are read back as the bytes of the
// system's code page, which the tests run under as 936 (harness::GetTextBytes), and compared
// with the expected texts converted to code page 936.
#include "tests/harness/ProgramRun.h"
#include "tests/harness/Windows.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace testvemraquorl_e2e
{

namespace id
{
constexpr int Exit = 2;
constexpr int Devices = 1001;
constexpr int AutoOpen = 1002;
constexpr int CloseDevice = 1003;
constexpr int RegFinger = 1004;
constexpr int StopRegFinger = 1005;
constexpr int VerifyFinger = 1006;
constexpr int StopVerify = 1007;
constexpr int SaveImages = 1008;
constexpr int Log = 1009;
constexpr int Preview = 1010;
constexpr int Verify = 1011;
} // namespace id

constexpr UINT kAboutCommand = 0x0010; // the window menu's About entry

// UTF-8 text in code page 936; throws when a character has no code there.
std::string Cp936(std::string_view utf8);
// Code page 936 bytes as UTF-8, for failure messages.
std::string Utf8(std::string_view cp936);

const std::string kSeparator = std::string(39, '-') + "\r\n";
const std::string kProgramName = "TestVemraQuorl";

// The two readers and their details, and quick events.
inline const std::string kBaseScenario = std::string(harness::kTwoReadersScenario) + "ready_delay 20\n";
// The log after start-up with the base scenario's readers (UTF-8).
inline constexpr std::string_view kBaseStartupLog = "Find 2 Devices：\r\nQuillmere Optical\r\nAlpha Swipe Sensor\r\n";
// What a successful automatic open logs with the base scenario's details (UTF-8).
std::string BaseOpenLog();
// The component calls of a successful automatic open, in order.
inline const std::vector<std::string> kOpenCalls = {
    "AutoSelectDevice", "InitDevice", "OpenDevice",        "GetSerialNumber",   "GetDeviceId",
    "GetPid",           "GetVid",     "QueryDeviceValue1", "QueryDeviceValue2", "GetDeviceCode"};

// The main dialog as the shared run sees it: its log read as code page 936 bytes.
struct TestRunDialog
{
    using Text = std::string;
    static constexpr int kLog = id::Log;
    static constexpr int kAutoOpen = id::AutoOpen;
    static std::string ReadLog(harness::ProgramUnderTest& program)
    {
        return harness::GetTextBytes(program.Control(kLog));
    }
    static std::string OpenedMark() { return "Device info:"; }
    static std::string Readable(const std::string& log) { return Utf8(log); }
};

class TestRun : public harness::ProgramRun<TestRunDialog>
{
public:
    explicit TestRun(std::string_view scenario, const std::wstring& arguments = {});
    // The same with another build of the program, at `exePath`.
    TestRun(std::string_view scenario, const std::wstring& arguments, const std::wstring& exePath);

    // The lines of the reader list, in code page 936.
    std::vector<std::string> ListLines();
};

} // namespace testvemraquorl_e2e

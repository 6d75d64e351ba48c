#pragma once
// One run of sample_VemraQuorl against the simulated reader: its scenario, its journal,
// the program, and the control ids and fixed texts of its main dialog.
#include "tests/harness/Files.h"
#include "tests/harness/ProgramRun.h"
#include "tests/harness/Text.h"
#include "tests/harness/SavedImages.h"

#include <string>
#include <string_view>
#include <vector>

namespace sample_e2e
{

namespace id
{
constexpr int Exit = 2;
constexpr int StartFeature = 1000;
constexpr int StopFeature = 1001;
constexpr int StartTemplate = 1002;
constexpr int StopTemplate = 1003;
constexpr int Preview = 1004;
constexpr int Compare = 1005;
constexpr int Log = 1006;
constexpr int AutoOpen = 1007;
constexpr int OpenSensor = 1008;
constexpr int SensorIndex = 1009;
constexpr int SelectModel = 1010;
constexpr int CloseDevice = 1011;
constexpr int Devices = 1012;
constexpr int SaveImages = 1013;
} // namespace id

inline const std::wstring kSeparator = L"---------------------------------------\r\n";
inline const std::wstring kProgramName = L"sample_VemraQuorl";

// The two readers and their details, two sensors and quick events.
inline const std::string kBaseScenario = std::string(harness::kTwoReadersScenario) + "sensor_count 2\nready_delay 20\n";

// The log after start-up with the base scenario's readers.
inline const std::wstring kBaseStartupLog =
    L"当前电脑中可用的设备有 2 个：\r\nQuillmere Optical\r\nAlpha Swipe Sensor\r\n";
// The block logged after a successful open with the base scenario's details.
inline const std::wstring kBaseDetailBlock = kSeparator +
                                             L"设备详细信息如下:\r\nsn:SN-0042\r\n当前设备的设备标识为：标识-7\r\n"
                                             L"pid:305419896\r\nvid:-2\r\nDeviceCode:5\r\n" +
                                             kSeparator;
// The component calls that produce the detail block, in order.
inline const std::vector<std::string> kDetailCalls = {
    "GetSerialNumber", "GetDeviceId", "GetPid", "GetVid", "QueryDeviceValue1", "QueryDeviceValue2", "GetDeviceCode"};

// The sample program's file.
const std::wstring& SampleExePath();

// The main dialog as the shared run sees it: its log read as UTF-16.
struct SampleRunDialog
{
    using Text = std::wstring;
    static constexpr int kLog = id::Log;
    static constexpr int kAutoOpen = id::AutoOpen;
    static std::wstring ReadLog(harness::ProgramUnderTest& program) { return program.Text(kLog); }
    static std::wstring OpenedMark() { return L"设备详细信息如下"; }
    static std::string Readable(const std::wstring& log) { return harness::WideToUtf8(log); }
};

class SampleRun : public harness::ProgramRun<SampleRunDialog>
{
public:
    explicit SampleRun(std::string_view scenario);
    // The same with another build of the program, at `exePath`.
    SampleRun(std::string_view scenario, const std::wstring& exePath);

    std::wstring WaitForLog(std::wstring_view part) { return Program().WaitForText(id::Log, part); }
};

using harness::RemoveSavedImages;
using harness::SavedImagePath;

} // namespace sample_e2e

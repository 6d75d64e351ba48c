#include "tests/recorder/RecordingSession.h"

#include "Regsvr32.h"
#include "RegistrySnapshot.h"
#include "TempFolder.h"
#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/SavedImages.h"
#include "tests/harness/Scenario.h"
#include "tests/harness/Text.h"

#include <regex>

namespace recorder_test
{

namespace
{

const std::wstring kRecorderDll = harness::WindowsPath(QUORLREC_DLL);

// Turns recording on with a command for DllInstall, and off (exactly restoring the registry)
// when it goes, also when the session failed. A recorder of this test's own size is called in
// this process; one of the other size (the 32-bit recorder beside this 64-bit test) goes
// through the regsvr32 of its size, as an integrator turns it on, and the registry view it
// writes is the one watched.
class Recording
{
public:
    explicit Recording(const std::wstring& command)
        : m_bits(harness::ProgramBits(kRecorderDll)), m_guard(RecordingKeys(), harness::RegistryViewOf(kRecorderDll))
    {
        if (InProcess())
            m_module = ::LoadLibraryW(kRecorderDll.c_str());
        if ((InProcess() && !m_module) || Install(TRUE, command) != S_OK)
            throw harness::HarnessError("cannot turn recording on");
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording()
    {
        Off();
        if (m_module)
            ::FreeLibrary(m_module);
    }
    HRESULT Off() { return Install(FALSE, L""); }
    bool RegistryAsBefore() const { return m_guard.Unchanged(); }

private:
    bool InProcess() const noexcept { return m_bits == sizeof(void*) * 8; }

    HRESULT Install(BOOL on, const std::wstring& command)
    {
        if (!InProcess())
        {
            const std::wstring switches = on ? L" /s /n /i:\"" + command + L"\" \"" : L" /s /u /n /i \"";
            return RunToSuccess(Regsvr32For(m_bits) + switches + kRecorderDll + L"\"") ? S_OK : E_FAIL;
        }
        auto install = reinterpret_cast<HRESULT(WINAPI*)(BOOL, PCWSTR)>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "DllInstall")));
        return install ? install(on, command.c_str()) : E_FAIL;
    }

    int m_bits;
    RegistryGuard m_guard;
    HMODULE m_module = nullptr;
};

// The one recording file of this kind (".scenario" or ".journal") in the folder.
std::string ReadRecordingFile(const TempFolder& folder, const std::wstring& extension)
{
    const std::wstring path = folder.FileEndingIn(extension);
    if (path.empty())
        throw harness::HarnessError("no recording file " + harness::WideToUtf8(extension));
    return harness::ReadFileBytes(path).value_or("");
}

constexpr int kImageWidth = 40;
constexpr int kImageHeight = 24;

} // namespace

std::string SwipeImage(int swipe)
{
    // Gray values 0x33, 0x55, 0x77, 0x99: both hex digits alike.
    return std::string(2 * kImageWidth * kImageHeight, "3579"[swipe]);
}

std::string SessionScenarioLines()
{
    std::string lines = "template " + harness::ScenarioString(kTemplateText) + "\nfeature " +
                        harness::ScenarioString(kFeatureText) + "\nscore " + std::to_string(kScore) + "\n";
    for (int i = 0; i < kSwipes; ++i)
        lines += std::string("swipe ") + (i < kSwipes - 1 ? "template" : "feature") +
                 " width=" + std::to_string(kImageWidth) + " height=" + std::to_string(kImageHeight) +
                 " delay=30 quality=" + (i == 1 ? "4" : "0") + " image=hex:" + SwipeImage(i) + "\n";
    return lines;
}

std::string WithoutTimes(const std::string& log)
{
    return std::regex_replace(log, std::regex("time Spend:[0-9.]+ millisecond"), "time Spend:# millisecond");
}

std::wstring WithoutTimes(const std::wstring& log)
{
    return std::regex_replace(log, std::wregex(L"time Spend:[0-9.]+ millisecond"), L"time Spend:# millisecond");
}

std::vector<std::optional<std::string>> TakeSavedImages(int deviceCode)
{
    std::vector<std::optional<std::string>> files;
    for (int n = 0; n <= kSwipes; ++n)
        files.push_back(harness::ReadFileBytes(harness::SavedImagePath(deviceCode, n)));
    harness::RemoveSavedImages(deviceCode);
    return files;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

RecordingFiles Record(Redaction redaction, const std::function<void()>& session)
{
    TempFolder folder(L"e2e-recordings-");
    RecordingFiles files;
    {
        Recording recording((redaction == Redaction::On ? L"redact " : L"") + folder.Path());
        session();
        files.turnedOff = recording.Off() == S_OK;
        files.registryAsBefore = recording.RegistryAsBefore();
    }
    files.scenario = ReadRecordingFile(folder, L".scenario");
    files.journal = ReadRecordingFile(folder, L".journal");
    return files;
}

void ExpectRedacted(const RecordingFiles& files)
{
    for (int i = 0; i < kSwipes; ++i)
        EXPECT_EQ(files.scenario.find(SwipeImage(i)), std::string::npos) << "the recording holds image " << i;
    for (std::string_view secret : {kTemplateText, kFeatureText})
    {
        EXPECT_EQ(files.scenario.find(secret), std::string::npos) << "the recording holds " << secret;
        EXPECT_EQ(files.journal.find(secret), std::string::npos) << "the recording's journal holds " << secret;
    }
}

} // namespace recorder_test

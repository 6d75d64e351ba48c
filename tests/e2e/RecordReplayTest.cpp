// A session of sample_VemraQuorl recorded through the recorder, with the simulated reader
// standing in for the real component, and the recording replayed by the simulated reader:
// same log, same saved files, same calls; a replay the program departs from; redaction.
#include "tests/e2e/SampleRun.h"

#include "tests/harness/Files.h"
#include "tests/harness/Poll.h"
#include "tests/harness/Text.h"

#include "RegistrySnapshot.h"
#include "TempFolder.h"
#include "tests/e2e/ExpectedBmp.h"
#include "tests/harness/HarnessError.h"

#include <gtest/gtest.h>

#include <regex>

using namespace e2e;

namespace {

constexpr int kCode = 5; // the base scenario's device code
constexpr int kSwipes = 4;

const std::wstring kRecorderDll = harness::WindowsPath(QUORLREC_DLL);

// Turns recording on with a command for DllInstall, and off (exactly restoring the
// registry) when it goes, also when the test fails.
class Recording
{
public:
    explicit Recording(const std::wstring& command) : m_guard(recorder_test::RecordingKeys())
    {
        m_module = ::LoadLibraryW(kRecorderDll.c_str());
        if (!m_module || Install(TRUE, command) != S_OK)
            throw harness::HarnessError("cannot turn recording on");
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording()
    {
        Off();
        ::FreeLibrary(m_module);
    }
    HRESULT Off() { return Install(FALSE, L""); }
    bool RegistryAsBefore() const { return m_guard.Unchanged(); }

private:
    HRESULT Install(BOOL on, const std::wstring& command)
    {
        auto install = reinterpret_cast<HRESULT(WINAPI*)(BOOL, PCWSTR)>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "DllInstall")));
        return install ? install(on, command.c_str()) : E_FAIL;
    }

    recorder_test::RegistryGuard m_guard;
    HMODULE m_module = nullptr;
};

// A fresh folder for recordings, and the recording's two files in it.
class Folder : public recorder_test::TempFolder
{
public:
    Folder() : TempFolder(L"e2e-recordings-") {}
    // The one file of this kind (".scenario" or ".journal").
    std::string Read(const std::wstring& extension) const
    {
        const std::wstring path = FileEndingIn(extension);
        if (path.empty())
            throw harness::HarnessError("no recording file " + harness::WideToUtf8(extension));
        return harness::ReadFileBytes(path).value_or("");
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Images of one gray value each, different per swipe.
std::string Image(int seed) { return FillText(40, 24, static_cast<unsigned char>(0x30 + 0x20 * seed)); }

// The reader standing in for the real one: four swipes of known images, one of them too
// slow, and texts the redaction must not leak.
std::string SessionScenario()
{
    std::string scenario(kBaseScenario);
    scenario += "template \"TPL-SECRET-0123456789\"\nfeature \"FEA-SECRET-9876543210\"\nscore 77\n";
    for (int i = 0; i < kSwipes; ++i)
        scenario += std::string("swipe ") + (i < 3 ? "template" : "feature") + " width=40 height=24 delay=30 quality=" +
                    (i == 1 ? "4" : "0") + " image=hex:" + Image(i) + "\n";
    return scenario;
}

struct Session
{
    std::wstring log;                          // times of the comparison masked
    std::vector<std::optional<std::string>> files; // c:\5-0.bmp ... as saved
    std::vector<std::string> journal;          // the reader's, after the program ended
};

enum class Opening { Automatic, ByModel };

std::wstring WithoutTimes(const std::wstring& log)
{
    return std::regex_replace(log, std::wregex(L"time Spend:[0-9.]+ millisecond"), L"time Spend:# millisecond");
}

void WaitForReady(SampleRun& run, int button, const std::wstring& line)
{
    const std::wstring mark = run.Log();
    run.Program().Click(button);
    harness::WaitUntil([&] { return run.LogSince(mark).find(line + kSeparator) != std::wstring::npos; },
                       harness::WideToUtf8(line));
}

// Listing, opening, enrolment, capture, comparison, saved images, closing, exit.
Session RunSession(std::string_view scenario, Opening opening = Opening::Automatic, bool save = true)
{
    RemoveSavedImages(kCode);
    Session session;
    {
        SampleRun run(scenario);
        auto& program = run.Program();
        if (opening == Opening::Automatic)
            run.AutoOpen();
        else
        {
            run.ClickAndLog(id::SelectModel);
            run.ClickAndLog(id::OpenSensor);
        }
        program.SetChecked(id::SaveImages, save);
        WaitForReady(run, id::StartTemplate, L"模板合成成功\r\n");
        WaitForReady(run, id::StartFeature, L"特征获取成功\r\n");
        run.ClickAndLog(id::Compare);
        run.ClickAndLog(id::CloseDevice);
        session.log = WithoutTimes(run.Log());
        EXPECT_TRUE(program.Close());
        session.journal = run.Journal().Lines();
    }
    for (int n = 0; n <= kSwipes; ++n)
        session.files.push_back(harness::ReadFileBytes(SavedImagePath(kCode, n)));
    RemoveSavedImages(kCode);
    return session;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

class RecordReplay : public testing::Test
{
protected:
    void TearDown() override { RemoveSavedImages(kCode); }
};

} // namespace

TEST_F(RecordReplay, AReplayedSessionGivesTheSameLogFilesAndCalls)
{
    Folder folder;
    Session recorded;
    {
        Recording recording(folder.Path());
        recorded = RunSession(SessionScenario());
        ASSERT_EQ(recording.Off(), S_OK);
        EXPECT_TRUE(recording.RegistryAsBefore());
    }
    ASSERT_TRUE(recorded.files[kSwipes - 1]) << "the session saved its images";
    EXPECT_FALSE(recorded.files[kSwipes]);
    EXPECT_NE(recorded.log.find(L"Verify successfully!!!Score:77"), std::wstring::npos);
    // The recorder's journal is the real reader's.
    EXPECT_EQ(Lines(folder.Read(L".journal")), recorded.journal);

    const std::string recording = folder.Read(L".scenario");
    const Session replayed = RunSession(recording);
    EXPECT_EQ(replayed.log, recorded.log);
    EXPECT_EQ(replayed.journal, recorded.journal);
    for (int n = 0; n <= kSwipes; ++n)
        EXPECT_EQ(replayed.files[n], recorded.files[n]) << "c:\\5-" << n << ".bmp";
}

TEST_F(RecordReplay, AProgramThatDepartsIsAnsweredFromTheScenarioAndFindsItsWayBack)
{
    Folder folder;
    Session recorded;
    {
        Recording recording(folder.Path());
        recorded = RunSession(SessionScenario());
    }
    // Opened by model this time (the first line of the sorted list: code 5), and nothing saved.
    const Session replayed = RunSession(folder.Read(L".scenario"), Opening::ByModel, false);
    const std::vector<std::string> departures = Starting(replayed.journal, "Departure");
    EXPECT_EQ(departures, (std::vector<std::string>{"Departure SelectDevice 5", "Departure InitDevice",
                                                    "Departure GetSensorCount", "Departure GetDeviceName 5",
                                                    "Departure SetSensorIndex 0"}));
    EXPECT_EQ(Starting(replayed.journal, "Missed"),
              (std::vector<std::string>{"Missed AutoSelectDevice", "Missed GetDeviceCode", "Missed GetDeviceCode",
                                        "Missed GetDeviceCode", "Missed GetDeviceCode"}));
    // Back on the script from the opening on: the same enrolment, capture and comparison.
    const auto tail = [](const std::wstring& log) { return log.substr(log.find(L"设备详细信息如下")); };
    EXPECT_EQ(tail(replayed.log), tail(recorded.log));
    EXPECT_FALSE(replayed.files[0]);
}

TEST_F(RecordReplay, ARedactedRecordingReplaysAlikeWithoutTheOriginals)
{
    Folder folder;
    Session recorded;
    {
        Recording recording(L"redact " + folder.Path());
        recorded = RunSession(SessionScenario());
    }
    const std::string recording = folder.Read(L".scenario");
    const std::string journal = folder.Read(L".journal");
    for (int i = 0; i < kSwipes; ++i)
        EXPECT_EQ(recording.find(Image(i)), std::string::npos) << "image " << i;
    for (const char* secret : {"TPL-SECRET", "FEA-SECRET"})
    {
        EXPECT_EQ(recording.find(secret), std::string::npos) << secret;
        EXPECT_EQ(journal.find(secret), std::string::npos) << secret;
    }

    const Session replayed = RunSession(recording);
    EXPECT_EQ(replayed.log, recorded.log);
    EXPECT_TRUE(Starting(replayed.journal, "Departure").empty());
    for (int n = 0; n < kSwipes; ++n)
    {
        ASSERT_TRUE(replayed.files[n] && recorded.files[n]) << n;
        EXPECT_EQ(replayed.files[n]->size(), recorded.files[n]->size()) << n;
        EXPECT_NE(replayed.files[n], recorded.files[n]) << n;
    }
}

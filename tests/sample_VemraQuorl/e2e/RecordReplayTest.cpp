// A session of sample_VemraQuorl recorded through the recorder, with the simulated reader
// standing in for the real component, and the recording replayed by the simulated reader:
// same log, same saved files, same calls; a replay the program departs from; redaction.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"
#include "tests/recorder/RecordingSession.h"

#include <gtest/gtest.h>

using namespace sample_e2e;
using namespace recorder_test;

namespace
{

std::string SessionScenario()
{
    return kBaseScenario + SessionScenarioLines();
}

using SampleSession = Session<std::wstring>;

enum class Opening
{
    Automatic,
    ByModel
};

// Listing, opening, enrolment, capture, comparison, saved images, closing, exit.
SampleSession RunSession(std::string_view scenario, Opening opening = Opening::Automatic, bool save = true)
{
    SampleSession session;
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
        run.ClickAndWaitForLog(id::StartTemplate, L"模板合成成功\r\n" + kSeparator);
        run.ClickAndWaitForLog(id::StartFeature, L"特征获取成功\r\n" + kSeparator);
        CompareAndFinish(run, id::Compare, id::CloseDevice, session);
    }
    return session;
}

using RecordReplay = RecordReplayTest;

} // namespace

TEST_F(RecordReplay, AReplayedSessionGivesTheSameLogFilesAndCalls)
{
    SampleSession recorded;
    const RecordingFiles files = Record(Redaction::Off, [&] { recorded = RunSession(SessionScenario()); });
    ASSERT_NO_FATAL_FAILURE(ExpectRecorded(files, recorded));

    ExpectSameSession(RunSession(files.scenario), recorded);
}

TEST_F(RecordReplay, AProgramThatDepartsIsAnsweredFromTheScenarioAndFindsItsWayBack)
{
    SampleSession recorded;
    const RecordingFiles files = Record(Redaction::Off, [&] { recorded = RunSession(SessionScenario()); });
    // Opened by model this time (the first line of the sorted list: code 5), and nothing saved.
    const SampleSession replayed = RunSession(files.scenario, Opening::ByModel, false);
    const std::vector<std::string> departures = Starting(replayed.journal, "Departure");
    EXPECT_EQ(departures,
              (std::vector<std::string>{"Departure SelectDevice 5", "Departure InitDevice", "Departure GetSensorCount",
                                        "Departure GetDeviceName 5", "Departure SetSensorIndex 0"}));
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
    SampleSession recorded;
    const RecordingFiles files = Record(Redaction::On, [&] { recorded = RunSession(SessionScenario()); });
    ExpectRedacted(files);
    ExpectRedactedReplay(RunSession(files.scenario), recorded);
}

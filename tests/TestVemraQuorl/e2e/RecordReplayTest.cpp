// A session of TestVemraQuorl recorded through the recorder, with the simulated reader
// standing in for the real component, and the recording replayed by the simulated reader:
// same log, same saved files, same calls, the same texts in the Finger Data dialogs (one of
// them edited before the comparison); a redacted recording replays alike without the originals.
#include "tests/recorder/RecordingSession.h"
#include "tests/TestVemraQuorl/e2e/FingerSession.h"

#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace testvemraquorl_e2e;
using namespace recorder_test;

namespace
{

std::string SessionScenario()
{
    return kBaseScenario + SessionScenarioLines();
}

struct TestSession : Session<std::string>
{
    std::vector<std::string> fingerData; // what each Finger Data dialog showed, in order
};

// Closes the Finger Data dialog that the last ready event opened: Cancel, or OK after
// replacing its text with `edited` (code page 936). Returns the text it showed.
std::string CloseLastFingerData(TestRun& run, const std::optional<std::string>& edited)
{
    harness::DialogWindow data = run.Program().WaitForDialog(kFingerDataCaption);
    const std::string shown = data.TextBytes(kFingerDataEdit);
    if (edited)
        data.SetTextBytes(kFingerDataEdit, *edited);
    CloseFingerData(data, edited ? IDOK : IDCANCEL);
    return shown;
}

// Listing, automatic opening, enrolment, capture (its text edited when `editedFeature` is
// given), comparison, saved images, closing, exit.
TestSession RunSession(std::string_view scenario, const std::optional<std::string>& editedFeature = std::nullopt)
{
    TestSession session;
    {
        TestRun run(scenario);
        auto& program = run.Program();
        run.AutoOpen();
        program.SetChecked(id::SaveImages, true);
        run.ClickAndWaitForLog(id::RegFinger, "Reg Template Successfully!\r\n" + kSeparator);
        session.fingerData.push_back(CloseLastFingerData(run, std::nullopt));
        run.ClickAndWaitForLog(id::VerifyFinger, "Got a feature Successfully to verify\r\n" + kSeparator);
        session.fingerData.push_back(CloseLastFingerData(run, editedFeature));
        CompareAndFinish(run, id::Verify, id::CloseDevice, session);
    }
    return session;
}

using TestRecordReplay = RecordReplayTest;

} // namespace

TEST_F(TestRecordReplay, AReplayedSessionGivesTheSameLogFilesCallsAndFingerData)
{
    const std::string edited = "改过的特征 F-1"; // UTF-8, as the journals write it
    const std::string editedBytes = Cp936(edited);

    TestSession recorded;
    const RecordingFiles files = Record(Redaction::Off, [&] { recorded = RunSession(SessionScenario(), editedBytes); });
    ASSERT_NO_FATAL_FAILURE(ExpectRecorded(files, recorded));
    EXPECT_EQ(recorded.fingerData, (std::vector<std::string>{std::string(kTemplateText), std::string(kFeatureText)}));
    // The comparison got the enrolled template and the feature as edited.
    EXPECT_EQ(Starting(recorded.journal, "MatchTemplate"), std::vector<std::string>{MatchCall(kTemplateText, edited)});

    const TestSession replayed = RunSession(files.scenario, editedBytes);
    ExpectSameSession(replayed, recorded);
    EXPECT_EQ(replayed.fingerData, recorded.fingerData);
}

TEST_F(TestRecordReplay, ARedactedRecordingReplaysAlikeWithoutTheOriginals)
{
    TestSession recorded;
    const RecordingFiles files = Record(Redaction::On, [&] { recorded = RunSession(SessionScenario()); });
    ExpectRedacted(files);

    const TestSession replayed = RunSession(files.scenario);
    ExpectRedactedReplay(replayed, recorded);
    // The Finger Data dialogs showed stand-ins as long as the originals, and the comparison
    // got those stand-ins.
    ASSERT_EQ(replayed.fingerData.size(), recorded.fingerData.size());
    for (size_t i = 0; i < recorded.fingerData.size(); ++i)
    {
        EXPECT_EQ(replayed.fingerData[i].size(), recorded.fingerData[i].size()) << i;
        EXPECT_NE(replayed.fingerData[i], recorded.fingerData[i]) << i;
    }
    EXPECT_EQ(Starting(replayed.journal, "MatchTemplate"),
              std::vector<std::string>{MatchCall(replayed.fingerData[0], replayed.fingerData[1])});
}

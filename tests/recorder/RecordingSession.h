#pragma once
// What the reader programs' record/replay tests share: a session run with recording on (the
// simulated reader standing in for the real component), the recording's two files, the
// reader's scenario for such a session, and how a replayed session must compare with the
// recorded one.
#include "TextLines.h"
#include "tests/harness/ImageSavingTest.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recorder_test
{

// The sessions save the base scenario reader's images, c:\5-<n>.bmp.
constexpr int kDeviceCode = harness::kTwoReadersDeviceCode;
// The session scenario's number of swipes: three for the enrolment, one for the capture.
constexpr int kSwipes = 4;

// One swipe's image text (0 to kSwipes - 1): one gray value per swipe, different for each.
std::string SwipeImage(int swipe);
// The template, the feature and the score, and the swipes: appended to a program's base
// scenario. The template and feature texts are ones a redacted recording must not hold.
std::string SessionScenarioLines();
// The score the scenario's comparison gives.
constexpr int kScore = 77;
// The scenario's template and feature texts.
inline constexpr std::string_view kTemplateText = "TPL-SECRET-0123456789";
inline constexpr std::string_view kFeatureText = "FEA-SECRET-9876543210";

// A session as a test compares it: the log with the comparison's time masked, the images
// it saved (c:\<code>-0.bmp to c:\<code>-<kSwipes>.bmp, nothing where none), and the reader's
// journal after the program ended.
template <class Text> struct Session
{
    Text log;
    std::vector<std::optional<std::string>> files;
    std::vector<std::string> journal;
};

// The log with every comparison's time in milliseconds replaced by '#'.
std::string WithoutTimes(const std::string& log);
std::wstring WithoutTimes(const std::wstring& log);
// Reads the images a session saved (see Session::files) and deletes them.
std::vector<std::optional<std::string>> TakeSavedImages(int deviceCode);

// The lines that start with prefix.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix);

// What recording left behind: the script and the journal it wrote, and whether the registry
// was as before once recording was turned off again.
struct RecordingFiles
{
    std::string scenario;
    std::string journal;
    bool turnedOff = false;
    bool registryAsBefore = false;
};

enum class Redaction
{
    Off,
    On
};

// Runs `session` with recording on into a fresh folder, turns recording off after it and
// returns what recording left behind. Recording is turned off and the registry put back also
// when the session throws.
RecordingFiles Record(Redaction redaction, const std::function<void()>& session);

// Compares with `compareButton`, closes the reader with `closeButton`, ends the program and
// fills the session in: the log, the reader's journal and the saved images (deleted).
template <class Run, class Text>
void CompareAndFinish(Run& run, int compareButton, int closeButton, Session<Text>& session)
{
    run.ClickAndLog(compareButton);
    run.ClickAndLog(closeButton);
    session.log = WithoutTimes(run.Log());
    EXPECT_TRUE(run.Program().Close());
    session.journal = run.Journal().Lines();
    session.files = TakeSavedImages(kDeviceCode);
}

// Leaves no saved image behind, whatever the test did.
using RecordReplayTest = harness::WithoutSavedImages<>;

// A session's log as UTF-8, for failure messages: the ANSI program logs code page 936 bytes.
inline std::string Readable(const std::wstring& log)
{
    return harness::WideToUtf8(log);
}
inline std::string Readable(const std::string& log)
{
    return harness::WideToUtf8(harness::FromCodePage936(log));
}

// A recorded session and what recording left behind: recording turned off with the registry
// as before, the session's images saved, its comparison a match, and the recorder's journal
// the real reader's. Fatal when the session saved no images.
template <class Text> void ExpectRecorded(const RecordingFiles& files, const Session<Text>& recorded)
{
    EXPECT_TRUE(files.turnedOff);
    EXPECT_TRUE(files.registryAsBefore);
    ASSERT_TRUE(recorded.files[kSwipes - 1]) << "the session saved its images";
    EXPECT_FALSE(recorded.files[kSwipes]);
    const std::string verdict = "Verify successfully!!!Score:" + std::to_string(kScore);
    EXPECT_NE(recorded.log.find(Text(verdict.begin(), verdict.end())), Text::npos) << Readable(recorded.log);
    EXPECT_EQ(TextLines(files.journal), recorded.journal);
}

// A replay of an unredacted recording: the same log, the same calls and the same files.
template <class Text> void ExpectSameSession(const Session<Text>& replayed, const Session<Text>& recorded)
{
    EXPECT_EQ(replayed.log, recorded.log);
    EXPECT_EQ(replayed.journal, recorded.journal);
    for (size_t n = 0; n < recorded.files.size(); ++n)
        EXPECT_EQ(replayed.files[n], recorded.files[n]) << "saved image " << n;
}

// A redacted recording: none of the scenario's images, template or feature texts in it.
void ExpectRedacted(const RecordingFiles& files);

// A replay of a redacted recording: the same log, without departures, and images of the
// same sizes that are not the originals.
template <class Text> void ExpectRedactedReplay(const Session<Text>& replayed, const Session<Text>& recorded)
{
    EXPECT_EQ(replayed.log, recorded.log);
    EXPECT_EQ(Starting(replayed.journal, "Departure"), std::vector<std::string>{});
    for (int n = 0; n < kSwipes; ++n)
    {
        ASSERT_TRUE(replayed.files[n] && recorded.files[n]) << "saved image " << n;
        EXPECT_EQ(replayed.files[n]->size(), recorded.files[n]->size()) << "saved image " << n;
        EXPECT_NE(replayed.files[n], recorded.files[n]) << "saved image " << n;
    }
}

} // namespace recorder_test

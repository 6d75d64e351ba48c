#pragma once
// The simulated reader as the "real" object, wrapped in a recorder in this process; the
// recorder's recording and journal go to files of the test's own.
#include "SimReaderFixture.h"
#include "recorder/Recorder.h"

#include <string>
#include <vector>

// A file's lines (UTF-8, without their line ends).
std::vector<std::string> FileLines(const std::wstring& path);

class RecorderTest : public SimReaderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the simulated reader and wraps it: `rec` is what a program would hold.
    void Wrap(bool redact = false, uint64_t key = 1);
    // Wraps and connects `sink` to the recorder.
    void WrapConnected(bool redact = false);
    // Connects another sink to the recorder; point and cookie undo it.
    void ConnectToRecorder(IDispatch& other, CComPtr<IConnectionPoint>& point, DWORD& cookie);

    std::vector<std::string> RecorderJournal() const { return FileLines(m_options.journalPath); }
    std::vector<std::string> ScriptLines() const { return FileLines(m_options.scriptPath); }
    std::string ScriptText() const;

    recorder::RecordingOptions m_options;
    CComPtr<IQuorlCtrl> rec;
};

// The lines after the first one equal to `first` (all of them when it is empty).
std::vector<std::string> LinesAfter(const std::vector<std::string>& lines, const std::string& first);
// The lines that start with prefix.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix);

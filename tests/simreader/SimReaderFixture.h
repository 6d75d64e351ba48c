#pragma once
// Loads the built simulated reader in-process (no registration needed), points it at a
// scenario and a journal in a fresh temporary folder, and pumps messages for its events.
#include "EventRecorder.h"
#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"
#include "VemraQuorl.h"

#include <olectl.h>

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SimReaderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the scenario file (UTF-8) that the next created object reads.
    void UseScenario(std::string_view text);
    // Where UseScenario writes the file.
    const std::wstring& ScenarioPath() const noexcept { return m_scenarioPath; }
    // Creates the object into ctrl through the DLL's class factory.
    HRESULT Create();
    // Creates the object and connects sink to it; fails the test when either fails.
    void CreateConnected();
    HRESULT Connect(IDispatch* eventSink, DWORD& cookie);

    std::vector<std::string> JournalLines() const;
    // Dispatches messages until done() or the timeout; returns done().
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);
    void PumpFor(DWORD ms);
    // Runs body in a child process of this test (a death test), which ends the process
    // itself; returns the child's exit code. The child works in this test's folder: its
    // scenario and journal are this test's.
    DWORD ExitCodeInChild(const std::function<void()>& body);

    CComPtr<IQuorlCtrl> ctrl;
    EventRecorder sink;

private:
    std::wstring m_dir;
    std::wstring m_scenarioPath;
    std::wstring m_journalPath;
};

// The fixture for a table of cases, one row each: `using XTest = SimReaderTableTest<XCase>;`.
template <class Case> class SimReaderTableTest : public SimReaderTest, public ::testing::WithParamInterface<Case>
{
};

// The simulated reader's DLL, loaded once.
HMODULE SimReaderModule();
// The DLL's own DllCanUnloadNow, for lifetime checks.
HRESULT SimReaderCanUnloadNow();

std::string Narrow(std::wstring_view text);

// The events' dispatch identifiers, in the order they came.
std::vector<DISPID> Ids(const std::vector<RecordedEvent>& events);
// The journal's lines of events fired.
std::vector<std::string> FireLines(const std::vector<std::string>& journal);

#pragma once
// The worker's hold on the component: created, its events connected to the checker's sink,
// a reader opened; every call made through Call(), which tells the front before and after,
// times it and marks the time inside it for the event sink.
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VemraQuorl.h"
#include "classlib/ComPtr.h"
#include "classlib/Handle.h"
#include "classlib/Printf.h"
#include "component/QuorlMethods.h"
#include "quorlcheck/Channel.h"
#include "quorlcheck/EventSink.h"
#include "quorlcheck/Options.h"
#include "quorlcheck/StepScope.h"
#include "quorlcheck/WideText.h"

namespace quorlcheck
{

namespace wire
{
class Findings;
}

// With --interactive: how long a person is given for each swipe (or --timeout, when longer).
inline constexpr int kPersonSeconds = 60;

// A value of the registered class's InprocServer32 key (null: its path); empty when missing.
std::wstring RegisteredServerValue(const wchar_t* name);
// Milliseconds on the worker's clock (the performance counter).
double NowMilliseconds();
// A component's text as the report shows it: quoted, or null.
std::string Quoted(BSTR text);
// The report's lines are written with the project's one formatter.
using classlib::Hex32;
using classlib::Hresult;
using classlib::Printf;

enum class WaitEnd
{
    Met,      // what was waited for arrived
    TimedOut, // the timeout passed first
    Skipped,  // the operator pressed s
};

class ComponentUnderCheck
{
public:
    ComponentUnderCheck(const quorlcheck::Options& options, Channel& channel);
    ComponentUnderCheck(const ComponentUnderCheck&) = delete;
    ComponentUnderCheck& operator=(const ComponentUnderCheck&) = delete;
    ~ComponentUnderCheck();

    const quorlcheck::Options& Options() const noexcept { return m_options; }
    Channel& Out() noexcept { return m_channel; }

    // Calls the component (`call` makes the one call and returns its status), telling the
    // front before and after; with a scope the latency goes into its timings.
    HRESULT Call(StepScope* scope, quorl::CtrlId method, const std::function<HRESULT()>& call);
    // The same for a call that is not one of IQuorlCtrl's methods (creation, Advise, ...).
    HRESULT Call(StepScope* scope, std::string_view name, const std::function<HRESULT()>& call);

    // Brings the component to what a step needs, reporting into `scope` when given (the
    // steps that check these things) or silently (a resumed worker). False: it could not.
    bool Create(StepScope* scope);
    bool Connect(StepScope* scope);
    bool OpenAutomatically(StepScope* scope);
    // What could not be set up, for the steps that follow.
    const std::string& SetupProblem() const noexcept { return m_setupProblem; }
    // Why no reader could be opened automatically; empty when none was refused.
    const std::string& OpenProblem() const noexcept { return m_openProblem; }
    // Why the sample refuses to open a reader automatically (no reader listed); empty when it opens one.
    std::string SampleOpenRefusal() const;
    // Why `what` (e.g. "no template") is missing for a step that needs it: the reader that
    // could not be opened, else the step that was to bring it (`from`).
    std::string Missing(std::string_view what, std::string_view from) const;
    bool SetUp(unsigned needs);

    // Pumps messages until `done()` or the timeout (--timeout) passes; in interactive mode
    // the operator may press s to skip. Tells the front that it waits for `what`.
    WaitEnd WaitFor(const std::function<bool()>& done, std::string_view what, double seconds = 0);
    // The same, for events that come one after another: the wait starts again with each
    // event taken (each is awaited `secondsPerEvent`), and the front is told so.
    WaitEnd WaitForEvents(const std::function<bool()>& done, std::string_view what, double secondsPerEvent);
    // How long each of the component's events is awaited: --timeout, or with --interactive a
    // person's time for a swipe.
    double EventSeconds() const noexcept;
    // Pumps messages for a moment (events that come late).
    void Settle(int milliseconds);
    // Events recorded since the last Take, all of them also kept in History() and told to the front.
    std::vector<RawEvent> TakeEvents();
    const std::vector<RawEvent>& History() const noexcept { return m_history; }
    std::size_t PendingEvents();

    // Interactive mode: a line for the operator on the console.
    void Prompt(std::string_view text);

    IQuorlCtrl* Ctrl() const noexcept { return m_ctrl.get(); }
    IUnknown* Object() const noexcept { return m_object.get(); }
    bool IsOpen() const noexcept { return m_open; }
    void SetOpen(bool open) noexcept { m_open = open; }
    DWORD ConnectingThread() const noexcept { return m_connectThread; }
    bool IsConnected() const noexcept { return m_cookie != 0; }

    // The component's module: the registered InprocServer32 path or the --dll path.
    const std::wstring& ModulePath() const noexcept { return m_modulePath; }
    HMODULE LoadedDll() const noexcept { return m_dll.get(); }
    // Disconnects the sink (Unadvise); the answer, when there was a connection.
    std::optional<HRESULT> Disconnect();
    // Releases every reference the checker holds.
    void Release() noexcept;

    // What the steps found that later steps use.
    std::vector<short> codes;                 // EnumDevices' codes, up to the count
    std::map<short, std::wstring> names;      // GetDeviceName's answers, by code (null: empty)
    std::optional<std::wstring> templateText; // OnTemplateReady's text
    std::optional<std::wstring> featureText;  // OnFeatureReady's text
    std::optional<short> deviceCode;          // GetDeviceCode of the open reader
    std::string during;                       // the running step's id, given to the events it takes
    bool uninitialised = false;               // COM was uninitialised by a step
    bool resumed = false;                     // this worker takes over from a lost one
    bool enumerated = false;                  // EnumDevices has been called
    short listedCount = 0;                    // the count it answered, as the programs read it (0 when left unwritten)

    // Every call made, with its latency in milliseconds.
    const std::vector<std::pair<std::string, double>>& CallTimes() const noexcept { return m_callTimes; }

    // What the workers before this one found (Handover.h): their events and calls go before
    // this worker's; `connectedBefore`: one of them connected the sink, on the thread this
    // worker connects on.
    void Adopt(std::vector<RawEvent> history, std::vector<std::pair<std::string, double>> calls, bool connectedBefore);
    // What the front handed over, with the setups lost before (not tried again); null when none.
    const wire::Findings* handedOver = nullptr;

private:
    WaitEnd Wait(const std::function<bool()>& done, std::string_view what, double seconds, bool eachEvent);
    // A setup that failed before is not tried again: true, with its problem, when it failed.
    bool KnownProblem(const std::string& problem);
    // A setup that failed now: the step fails with `why`, kept in `problem` (returns false).
    bool Refuse(StepScope* scope, std::string& problem, const std::string& why);

    const quorlcheck::Options& m_options;
    Channel& m_channel;
    UniqueModule m_dll;
    std::wstring m_modulePath;
    CComPtr<IUnknown> m_object;
    CComPtr<IQuorlCtrl> m_ctrl;
    EventCircumstances m_circumstances;
    CComPtr<EventSink> m_sink;
    CComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    DWORD m_connectThread = 0;
    bool m_open = false;
    std::string m_setupProblem;
    // Why creating, connecting or opening failed once: not tried again.
    std::string m_createProblem;
    std::string m_connectProblem;
    std::string m_openProblem;
    std::vector<RawEvent> m_history;
    HANDLE m_console = nullptr;
    std::vector<std::pair<std::string, double>> m_callTimes;
};

} // namespace quorlcheck

// The worker's hold on the component.
#include "quorlcheck/ComponentUnderCheck.h"

#include <algorithm>

#include "classlib/ClassesRoot.h"
#include "quorlcheck/Findings.h"
#include "quorlcheck/Handover.h"
#include "quorlcheck/ComponentProbe.h"
#include "quorlcheck/SystemError.h"
#include "classlib/ErrorInfo.h"
#include "readerdialog/ReaderList.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

} // namespace

std::wstring RegisteredServerValue(const wchar_t* name)
{
    return classlib::ReadString(classlib::ClassKey(CLSID_QuorlCtrl) + L"\\InprocServer32", name)
        .value_or(std::wstring());
}

double NowMilliseconds()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency);
}

std::string Quoted(BSTR text)
{
    if (!text)
        return "null";
    std::string quoted(1, '"');
    quoted += Utf8(std::wstring_view(text, ::SysStringLen(text)));
    quoted += '"';
    return quoted;
}

ComponentUnderCheck::ComponentUnderCheck(const quorlcheck::Options& options, Channel& channel)
    : m_options(options), m_channel(channel)
{
    if (options.interactive)
    {
        const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode = 0;
        if (input != INVALID_HANDLE_VALUE && ::GetConsoleMode(input, &mode))
            m_console = input;
    }
}

ComponentUnderCheck::~ComponentUnderCheck()
{
    Release();
    if (m_dll)
    {
        // Freed only when the module says it may be: an object still alive would run freed code.
        using CanUnload = HRESULT(WINAPI*)();
        const auto canUnload = reinterpret_cast<CanUnload>(::GetProcAddress(m_dll.get(), "DllCanUnloadNow"));
        if (!canUnload || canUnload() != S_OK)
            m_dll.release(); // left loaded for the rest of the process
    }
}

HRESULT ComponentUnderCheck::Call(StepScope* scope, std::string_view name, const std::function<HRESULT()>& call)
{
    m_channel.Send(wire::Tag::About, {std::string(name)});
    const double start = NowMilliseconds();
    ::InterlockedExchange(&m_circumstances.insideCall, 1);
    const HRESULT hr = call();
    ::InterlockedExchange(&m_circumstances.insideCall, 0);
    const double ms = NowMilliseconds() - start;
    m_channel.Send(wire::Tag::Answered, {std::string(name), wire::Number(ms)});
    m_callTimes.emplace_back(std::string(name), ms);
    if (scope)
        scope->Timing(std::string(name), ms);
    return hr;
}

HRESULT ComponentUnderCheck::Call(StepScope* scope, CtrlId method, const std::function<HRESULT()>& call)
{
    return Call(scope, quorl::MethodOf(method).name, call);
}

bool ComponentUnderCheck::KnownProblem(const std::string& problem)
{
    if (problem.empty())
        return false;
    m_setupProblem = problem;
    return true;
}

bool ComponentUnderCheck::Refuse(StepScope* scope, std::string& problem, const std::string& why)
{
    if (scope)
        scope->Fail(why);
    m_setupProblem = problem = why;
    return false;
}

bool ComponentUnderCheck::Create(StepScope* scope)
{
    if (m_ctrl)
        return true;
    if (KnownProblem(m_createProblem))
        return false;
    const auto problem = [&](const std::string& why) { return Refuse(scope, m_createProblem, why); };
    HRESULT hr = S_OK;
    if (m_options.dll.empty())
    {
        m_modulePath = RegisteredServerValue(nullptr);
        if (scope)
            scope->Evidence("InprocServer32: " +
                            (m_modulePath.empty() ? std::string("(not registered)") : Utf8(m_modulePath)));
        hr = Call(scope, "CoCreateInstance", [&] {
            return ::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                      reinterpret_cast<void**>(&m_object));
        });
        if (scope)
            scope->Evidence("CoCreateInstance(QuorlCtrl, CLSCTX_INPROC_SERVER) -> " + Hresult(hr));
        if (FAILED(hr))
            return problem("the class could not be created (" + Hresult(hr) +
                           Utf8(TakeComErrorDescription(L", the component says: ")) +
                           "): both programs show their creation failure and end");
    }
    else
    {
        m_modulePath = m_options.dll;
        // As COM loads a registered server, so that the DLLs beside it are found; the probe
        // before the check found it loadable, so a refusal now is the component's.
        m_dll.reset(LoadComponentModule(m_options.dll));
        if (!m_dll)
            return problem("the DLL cannot be loaded: " + SystemErrorText(::GetLastError()));
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        const auto getClassObject = reinterpret_cast<GetClassObject>(
            reinterpret_cast<void*>(::GetProcAddress(m_dll.get(), "DllGetClassObject")));
        if (!getClassObject)
            return problem("the DLL exports no DllGetClassObject");
        CComPtr<IClassFactory> factory;
        hr = Call(scope, "DllGetClassObject", [&] {
            return getClassObject(CLSID_QuorlCtrl, IID_IClassFactory, reinterpret_cast<void**>(&factory));
        });
        if (scope)
            scope->Evidence("DllGetClassObject(QuorlCtrl, IClassFactory) -> " + Hresult(hr));
        if (FAILED(hr) || !factory)
            return problem("the DLL has no class factory for QuorlCtrl (" + Hresult(hr) + ")");
        hr = Call(scope, "CreateInstance",
                  [&] { return factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&m_object)); });
        if (scope)
            scope->Evidence("IClassFactory::CreateInstance(IUnknown) -> " + Hresult(hr));
        if (FAILED(hr) || !m_object)
            return problem("the class factory could not create the object (" + Hresult(hr) +
                           Utf8(TakeComErrorDescription(L", the component says: ")) + ")");
    }
    hr = m_object.QueryInterface(&m_ctrl);
    if (scope)
        scope->Evidence("QueryInterface(IQuorlCtrl) -> " + Hresult(hr));
    if (FAILED(hr) || !m_ctrl)
    {
        m_object.Release();
        return problem("the object does not answer IQuorlCtrl (" + Hresult(hr) + ")");
    }
    return true;
}

bool ComponentUnderCheck::Connect(StepScope* scope)
{
    if (IsConnected())
        return true;
    if (KnownProblem(m_connectProblem))
        return false;
    const auto problem = [&](const std::string& what, HRESULT hr) {
        return Refuse(scope, m_connectProblem,
                      what + " (" + Hresult(hr) + "): the programs connect silently and then get no events");
    };
    CComPtr<IConnectionPointContainer> container;
    HRESULT hr = m_object.QueryInterface(&container);
    if (scope)
        scope->Evidence("QueryInterface(IConnectionPointContainer) -> " + Hresult(hr));
    if (FAILED(hr) || !container)
        return problem("no IConnectionPointContainer", hr);
    hr = Call(scope, "FindConnectionPoint",
              [&] { return container->FindConnectionPoint(DIID__IQuorlCtrlEvents, &m_point); });
    if (scope)
        scope->Evidence("FindConnectionPoint(_IQuorlCtrlEvents) -> " + Hresult(hr));
    if (FAILED(hr) || !m_point)
        return problem("no connection point for _IQuorlCtrlEvents", hr);
    m_sink = EventSink::Make(m_circumstances, &NowMilliseconds);
    if (!m_sink)
        return problem("out of memory", E_OUTOFMEMORY);
    DWORD cookie = 0;
    hr = Call(scope, "Advise", [&] { return m_point->Advise(static_cast<IDispatch*>(m_sink.get()), &cookie); });
    if (scope)
        scope->Evidence(
            Printf("Advise(sink) -> %s, cookie %lu", Hresult(hr).c_str(), static_cast<unsigned long>(cookie)));
    if (FAILED(hr))
    {
        m_point.Release();
        return problem("Advise refused the sink", hr);
    }
    if (cookie == 0 && scope)
        scope->Deviate("Advise answered cookie 0: the programs' sinks read 0 as connected all the same");
    m_cookie = cookie == 0 ? 0xFFFFFFFF : cookie;
    m_connectThread = ::GetCurrentThreadId();
    return true;
}

std::string ComponentUnderCheck::SampleOpenRefusal() const
{
    if (!enumerated || listedCount != 0)
        return {};
    return "no reader listed (EnumDevices counted 0): the sample refuses to open one automatically";
}

std::string ComponentUnderCheck::Missing(std::string_view what, std::string_view from) const
{
    if (!m_openProblem.empty())
        return std::string(what) + ": no reader was opened (" + m_openProblem + ")";
    return std::string(what) + ": " + std::string(from) + " brought none";
}

bool ComponentUnderCheck::OpenAutomatically(StepScope* scope)
{
    if (m_open)
        return true;
    if (KnownProblem(m_openProblem))
        return false;
    const auto problem = [&](const std::string& why) { return Refuse(scope, m_openProblem, why); };
    if (const std::string refusal = SampleOpenRefusal(); !refusal.empty())
        return problem(refusal);
    short result = 0;
    HRESULT hr = Call(scope, CtrlId::AutoSelectDevice, [&] { return m_ctrl->AutoSelectDevice(&result); });
    if (scope)
        scope->Evidence(Printf("AutoSelectDevice -> %s, result %d", Hresult(hr).c_str(), result));
    if (result < 0 && enumerated && listedCount < 0)
    {
        // None listed (a negative count), none selected: the sample's failure box is what it should show.
        if (scope)
            scope->Evidence("no reader listed, and none selected: the sample says its automatic selection failed");
        return Refuse(
            nullptr, m_openProblem,
            Printf("AutoSelectDevice answered result %d with no reader listed: the sample opens none", result));
    }
    if (result < 0)
        return problem(Printf("AutoSelectDevice answered result %d: the sample refuses to open a reader", result));
    hr = Call(scope, CtrlId::OpenDeviceEx, [&] { return m_ctrl->OpenDeviceEx(1); });
    const auto status = static_cast<short>(static_cast<unsigned long>(hr) & 0xFFFF);
    if (scope)
        scope->Evidence(Printf("OpenDeviceEx(1) -> %s, result (low 16 bits) %d", Hresult(hr).c_str(), status));
    if (status < 0)
        return problem(Printf("OpenDeviceEx(1) answered result %d: the sample logs its open failure", status));
    m_open = true;
    return true;
}

bool ComponentUnderCheck::SetUp(unsigned needs)
{
    m_setupProblem.clear();
    if (const wire::Loss* lost = handedOver ? handedOver->SetupLostFor(needs) : nullptr)
    {
        m_setupProblem = lost->reason; // it took a worker with it: not tried again
        return false;
    }
    if ((needs & kComponent) && !Create(nullptr))
        return false;
    if ((needs & kComponent) && resumed && !enumerated)
    {
        // A worker resumed after a lost one: the codes, as the programs read them at start.
        enumerated = true;
        std::vector<short> all(kMaxReaders, 0);
        short count = 0;
        Call(nullptr, CtrlId::EnumDevices, [&] { return m_ctrl->EnumDevices(all.data(), &count); });
        listedCount = count;
        if (codes.empty() && count > 0)
            codes.assign(all.begin(),
                         all.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(all.size())));
    }
    if ((needs & (kEvents & ~kComponent)) && !Connect(nullptr))
        return false;
    if ((needs & (kOpenReader & ~kComponent)) && !OpenAutomatically(nullptr))
        return false;
    return true;
}

WaitEnd ComponentUnderCheck::WaitFor(const std::function<bool()>& done, std::string_view what, double seconds)
{
    return Wait(done, what, seconds, false);
}

WaitEnd ComponentUnderCheck::WaitForEvents(const std::function<bool()>& done, std::string_view what,
                                           double secondsPerEvent)
{
    return Wait(done, what, secondsPerEvent, true);
}

double ComponentUnderCheck::EventSeconds() const noexcept
{
    const double timeout = m_options.timeoutSeconds;
    return m_options.interactive && timeout < kPersonSeconds ? kPersonSeconds : timeout;
}

WaitEnd ComponentUnderCheck::Wait(const std::function<bool()>& done, std::string_view what, double seconds,
                                  bool eachEvent)
{
    const double limit = (seconds > 0 ? seconds : m_options.timeoutSeconds) * 1000.0;
    const auto announce = [&] {
        m_channel.Send(wire::Tag::Waiting, {std::string(what), wire::Number(limit / 1000.0)});
    };
    announce();
    double start = NowMilliseconds();
    std::size_t seen = m_history.size();
    for (;;)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::InterlockedExchange(&m_circumstances.dispatching, 1);
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            ::InterlockedExchange(&m_circumstances.dispatching, 0);
        }
        if (done())
            return WaitEnd::Met;
        if (eachEvent && m_history.size() != seen)
        {
            seen = m_history.size();
            start = NowMilliseconds();
            announce(); // the front allows the next event as long again
        }
        if (m_console)
        {
            INPUT_RECORD record;
            DWORD count = 0;
            while (::GetNumberOfConsoleInputEvents(m_console, &count) && count > 0 &&
                   ::ReadConsoleInputW(m_console, &record, 1, &count) && count == 1)
                if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
                    (record.Event.KeyEvent.uChar.UnicodeChar == L's' ||
                     record.Event.KeyEvent.uChar.UnicodeChar == L'S'))
                    return WaitEnd::Skipped;
        }
        const double left = limit - (NowMilliseconds() - start);
        if (left <= 0)
            return WaitEnd::TimedOut;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left < 20 ? left + 1 : 20), QS_ALLINPUT);
    }
}

void ComponentUnderCheck::Settle(int milliseconds)
{
    WaitFor([] { return false; }, "late events", milliseconds / 1000.0);
}

std::vector<RawEvent> ComponentUnderCheck::TakeEvents()
{
    if (!m_sink)
        return {};
    std::vector<RawEvent> events = m_sink->Take();
    for (RawEvent& event : events)
    {
        event.during = during;
        m_channel.Send(EventMessage(event, m_connectThread)); // the front keeps it for the workers after this one
    }
    m_history.insert(m_history.end(), events.begin(), events.end());
    return events;
}

std::size_t ComponentUnderCheck::PendingEvents()
{
    return m_sink ? m_sink->Count() : 0;
}

void ComponentUnderCheck::Adopt(std::vector<RawEvent> history, std::vector<std::pair<std::string, double>> calls,
                                bool connectedBefore)
{
    history.insert(history.end(), std::make_move_iterator(m_history.begin()), std::make_move_iterator(m_history.end()));
    m_history = std::move(history);
    calls.insert(calls.end(), m_callTimes.begin(), m_callTimes.end());
    m_callTimes = std::move(calls);
    if (connectedBefore && m_connectThread == 0)
        m_connectThread = ::GetCurrentThreadId();
}

void ComponentUnderCheck::Prompt(std::string_view text)
{
    if (!m_options.interactive)
        return;
    const std::string line = std::string(text) + "   (s: skip this step)\n";
    const std::u16string wide = quorlscript::Utf8ToUtf16(line);
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    if (!::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
        ::WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::optional<HRESULT> ComponentUnderCheck::Disconnect()
{
    if (!m_point)
        return std::nullopt;
    const DWORD cookie = m_cookie;
    const HRESULT hr = Call(nullptr, "Unadvise", [&] { return m_point->Unadvise(cookie == 0xFFFFFFFF ? 0 : cookie); });
    m_point.Release();
    m_cookie = 0;
    return hr;
}

void ComponentUnderCheck::Release() noexcept
{
    if (m_point)
    {
        m_point->Unadvise(m_cookie == 0xFFFFFFFF ? 0 : m_cookie);
        m_point.Release();
        m_cookie = 0;
    }
    m_ctrl.Release();
    m_object.Release();
    m_sink.Release();
}

} // namespace quorlcheck

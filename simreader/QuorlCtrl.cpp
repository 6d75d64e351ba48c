#include "simreader/QuorlCtrl.h"
#include "simreader/Environment.h"
#include "simreader/Module.h"
#include "simreader/ScenarioFile.h"
#include "quorlscript/SwipeImage.h"
#include "classlib/Bstr.h"
#include "classlib/Caught.h"
#include "classlib/ErrorInfo.h"
#include "quorlscript/Utf.h"
#include "component/QuorlDispIds.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace simreader
{

namespace
{

constexpr size_t kMaxEnumeratedCodes = 256;

// A null string means something else here than an empty one: a text that cannot be
// allocated is an exception, never null.
BSTR AllocText(std::u16string_view text)
{
    BSTR copy = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

VARIANT BstrArg(BSTR value)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = value;
    return v;
}

VARIANT LongArg(int32_t value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT ShortArg(int32_t value)
{
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = static_cast<SHORT>(value);
    return v;
}

} // namespace

HRESULT QuorlCtrl::Create(REFIID iid, void** object) noexcept
{
    Journal journal;
    return Guarded("QuorlCtrl::Create", &journal, [&] {
        journal = JournalFromEnvironment();
        LoadedScenario loaded = LoadScenario(journal);
        // A scenario with a mistake must not pass unseen as the default's answers: the
        // program shows its creation failure, and a caller that asks COM why reads the line.
        if (!loaded.refusal.empty())
        {
            const std::u16string text = Utf8ToUtf16("simulated reader: " + loaded.refusal);
            SetComErrorInfo(IID_IClassFactory, L"simreader", std::wstring(text.begin(), text.end()));
            return E_FAIL;
        }
        Scenario& scenario = loaded.scenario;
        if (scenario.createFails)
        {
            journal.Write("CreateFailed");
            return E_FAIL;
        }
        const CComPtr<QuorlCtrl> ctrl = Make(std::move(scenario), std::move(journal));
        if (!ctrl || !ctrl->m_timer || (ctrl->m_eventThread && !*ctrl->m_eventThread))
            return E_OUTOFMEMORY;
        return ctrl->QueryInterface(iid, object);
    });
}

QuorlCtrl::QuorlCtrl(Scenario scenario, Journal journal) noexcept
    : m_scenario(std::move(scenario)), m_journal(std::move(journal))
{
    m_journal.Write("Created");
    if (m_scenario.faults.eventsOnOwnThread)
        m_eventThread.emplace();
    // The scenario's leak: a reference that is never given back.
    if (m_scenario.faults.leakObject)
        AddRef();
    ScheduleScript();
}

QuorlCtrl::~QuorlCtrl()
{
    CancelEvents();
    m_connectionPoint.DisconnectAll();
    m_journal.Write("Destroyed");
}

// ---- IDispatch

HRESULT QuorlCtrl::LoadTypeInfo() noexcept
{
    if (m_vtableInfo)
        return S_OK;
    return Guarded("LoadTypeInfo", &m_journal, [&] {
        CComPtr<ITypeLib> library;
        HRESULT hr = ::LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &library);
        CComPtr<ITypeInfo> dispatch, vtable;
        if (SUCCEEDED(hr))
            hr = library->GetTypeInfoOfGuid(IID_IQuorlCtrl, &dispatch);
        HREFTYPE ref = 0;
        if (SUCCEEDED(hr))
            hr = dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref);
        if (SUCCEEDED(hr))
            hr = dispatch->GetRefTypeInfo(ref, &vtable);
        if (FAILED(hr))
            return hr;
        m_dispatchInfo = dispatch;
        m_vtableInfo = vtable;
        return S_OK;
    });
}

STDMETHODIMP QuorlCtrl::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP QuorlCtrl::GetTypeInfo(UINT index, LCID, ITypeInfo** info) noexcept
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    if (const HRESULT hr = LoadTypeInfo(); FAILED(hr))
        return hr;
    *info = m_dispatchInfo.get();
    (*info)->AddRef();
    return S_OK;
}

STDMETHODIMP QuorlCtrl::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) noexcept
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (const HRESULT hr = LoadTypeInfo(); FAILED(hr))
        return hr;
    return ::DispGetIDsOfNames(m_dispatchInfo, names, count, ids);
}

STDMETHODIMP QuorlCtrl::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* badArg) noexcept
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (const HRESULT hr = LoadTypeInfo(); FAILED(hr))
        return hr;
    return ::DispInvoke(static_cast<IQuorlCtrl*>(this), m_vtableInfo, id, flags, params, result, exception, badArg);
}

// ---- IQuorlCtrl: journal every call, answer from the recording or the scenario

namespace
{

template <class T> HRESULT Store(int32_t value, T* out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
}

// A recorded value that was left unset stays unset here too.
template <class T> HRESULT Answer(const ScriptCall& call, T* out) noexcept
{
    if (!out)
        return E_POINTER;
    if (call.value)
        *out = static_cast<T>(*call.value);
    return static_cast<HRESULT>(call.status);
}

} // namespace

const ScriptCall* QuorlCtrl::Replayed(const CallLine& line) noexcept
{
    if (!m_replay.Active())
    {
        m_journal.Write(line.text);
        Misbehave(line.method);
        return nullptr;
    }
    const ScriptCall* call = nullptr;
    try
    {
        std::vector<std::string> notes;
        call = m_replay.Call(line.text, notes);
        JournalNotes(notes);
        m_journal.Write(call ? line.text : "Departure " + line.text);
    }
    catch (...)
    {
        // The call is answered from the scenario.
        ReportCaught("Replay", &m_journal);
    }
    Misbehave(line.method);
    ScheduleScript();
    return call;
}

namespace
{

// Blocks the calling thread for at least ms, whatever the granularity of Sleep.
void Block(int32_t ms) noexcept
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(ms);
    for (auto now = steady_clock::now(); now < end; now = steady_clock::now())
        ::Sleep(static_cast<DWORD>(ceil<milliseconds>(end - now).count()));
}

// A real access violation inside this DLL. The pointer is read from a volatile variable so
// that the compiler cannot see it is null and put a trap instruction in place of the write.
// Neither Guarded nor any other try block catches it: with GCC, C++ exceptions are not SEH.
void WriteThroughNull() noexcept
{
    volatile int* volatile target = nullptr;
    *target = 0;
}

} // namespace

void QuorlCtrl::Misbehave(CtrlId method) const noexcept
{
    const auto index = static_cast<size_t>(method);
    if (const int32_t ms = m_scenario.faults.hangMs[index]; ms > 0)
        Block(ms); // without pumping messages: a hang is a hang
    if (m_scenario.faults.crash[index])
        WriteThroughNull();
}

void QuorlCtrl::JournalNotes(const std::vector<std::string>& notes) noexcept
{
    for (const std::string& note : notes)
        m_journal.Write(note);
}

HRESULT QuorlCtrl::Report(CtrlId method, short* result)
{
    return ReportValue(CallLine(method), m_scenario.Result(method), result);
}

template <class T> HRESULT QuorlCtrl::ReportValue(const CallLine& line, int32_t value, T* out) noexcept
{
    if (const ScriptCall* call = Replayed(line))
        return Answer(*call, out);
    return Store(value, out);
}

HRESULT QuorlCtrl::ReportText(const CallLine& line, const OptText& text, BSTR* out) noexcept
{
    const ScriptCall* call = Replayed(line);
    if (!out)
        return E_POINTER;
    // A recorded null text is written as a null string; an unset one is not written.
    const OptText* answer = call ? (call->text ? &*call->text : nullptr) : &text;
    const HRESULT status = call ? static_cast<HRESULT>(call->status) : S_OK;
    if (!answer)
        return status;
    if (!*answer)
    {
        if (call)
            *out = nullptr;
        return status;
    }
    return Guarded("text answer", &m_journal, [&] {
        *out = AllocText(Utf8ToUtf16(**answer));
        return status;
    });
}

HRESULT QuorlCtrl::Reserved(const CallLine& line) noexcept
{
    if (const ScriptCall* call = Replayed(line))
        return static_cast<HRESULT>(call->status);
    return S_OK;
}

// Each method is named by the type of its first parameter; the journal takes its name from
// there, so that no method can be journaled under another's name.
template <CtrlId Id> using Called = quorl::Called<Id>;

namespace
{

// An input as the journal writes it: a number in decimal, a text already quoted.
std::string JournalArg(int32_t number)
{
    return std::to_string(number);
}
std::string JournalArg(std::string quoted)
{
    return quoted;
}

} // namespace

// A method's journal line: its name, then its inputs.
template <CtrlId Id, class... Inputs> CallLine Line(Called<Id> method, Inputs... inputs)
{
    CallLine line(method.id);
    ((line.text += ' ', line.text += JournalArg(inputs)), ...);
    return line;
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::OpenDevice> m, short* r)
{
    return Report(m.id, r);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::CloseDevice> m, short* r)
{
    return Report(m.id, r);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::AutoSelectDevice> m, short* r)
{
    return Report(m.id, r);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::InitDevice> m, short* r)
{
    return Report(m.id, r);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::UninitDevice> m, short* r)
{
    return Report(m.id, r);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::StartGetFeature> m, short* r)
{
    return StartEvents(m.id, r, false);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::StartGetTemplate> m, short* r)
{
    return StartEvents(m.id, r, true);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::StopGetFeature> m, short* r)
{
    // A recording's events follow its script, whatever is stopped.
    if (!m_replay.Active())
        CancelEvents();
    return Report(m.id, r);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::StopGetTemplate> m, short* r)
{
    if (!m_replay.Active())
        CancelEvents();
    return Report(m.id, r);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::GetSerialNumber> m, BSTR* serial)
{
    return ReportText(Line(m), m_scenario.serial, serial);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::GetDeviceId> m, BSTR* id)
{
    return ReportText(Line(m), m_scenario.deviceId, id);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::GetDeviceCode> m, short* code)
{
    const auto& devices = m_scenario.devices;
    const int32_t current = m_selected ? m_selectedCode : devices.empty() ? 0 : devices.front().code;
    return ReportValue(Line(m), m_scenario.deviceCode.value_or(current), code);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::GetPid> m, LONG* pid)
{
    return ReportValue(Line(m), m_scenario.pid, pid);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::GetVid> m, LONG* vid)
{
    return ReportValue(Line(m), m_scenario.vid, vid);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::QueryDeviceValue1> m, short* v)
{
    return ReportValue(Line(m), m_scenario.queryValue, v);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::QueryDeviceValue2> m, short* v)
{
    return ReportValue(Line(m), m_scenario.queryValue, v);
}
HRESULT QuorlCtrl::Handle(Called<CtrlId::GetSensorCount> m, short* count)
{
    return ReportValue(Line(m), m_scenario.sensorCount, count);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::EnumDevices> m, short* codes, short* count)
{
    const auto& devices = m_scenario.devices;
    // The caller's array holds 256 codes, whatever count the scenario reports.
    if (const ScriptCall* call = Replayed(Line(m)))
    {
        if (codes)
            for (size_t i = 0; i < std::min(call->codes.size(), kMaxEnumeratedCodes); ++i)
                codes[i] = static_cast<short>(call->codes[i]);
        return Answer(*call, count);
    }
    if (codes)
        for (size_t i = 0; i < std::min(devices.size(), kMaxEnumeratedCodes); ++i)
            codes[i] = static_cast<short>(devices[i].code);
    const auto listed = static_cast<int32_t>(devices.size());
    const HRESULT hr = Store(m_scenario.deviceCount.value_or(listed), count);
    return codes ? hr : E_POINTER;
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::SelectDevice> m, short code)
{
    m_selectedCode = code;
    m_selected = true;
    return Reserved(Line(m, code));
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::SetSensorIndex> m, short index)
{
    return Reserved(Line(m, index));
}

IDispatch* QuorlCtrl::Part(ComTag<IDispatch>) noexcept
{
    return m_scenario.noDispatch ? nullptr : static_cast<IQuorlCtrl*>(this);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::GetDeviceName> m, short code, BSTR* name)
{
    const auto& devices = m_scenario.devices;
    auto it = std::find_if(devices.begin(), devices.end(),
                           [code](const Device& d) { return static_cast<short>(d.code) == code; });
    // An unknown code is answered like a null name: the out-parameter is left alone.
    const OptText& text = it != devices.end() ? it->name : OptText();
    return ReportText(Line(m, code), text, name);
}

namespace
{

// Whether `text` is one of the texts, as the events send them (a null one: a null string).
bool IsOneOf(const std::vector<quorlscript::OptText>& texts, BSTR text)
{
    const std::u16string_view sent(reinterpret_cast<const char16_t*>(text), text ? ::SysStringLen(text) : 0);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const quorlscript::OptText& t) { return t ? text && Utf8ToUtf16(*t) == sent : !text; });
}

} // namespace

HRESULT QuorlCtrl::Handle(Called<CtrlId::MatchTemplate> m, BSTR templ, BSTR feature, short* score)
{
    const bool delivered = IsOneOf(m_scenario.templateTexts, templ) && IsOneOf(m_scenario.featureTexts, feature);
    const int32_t value = !m_scenario.scoreUnmatched || delivered ? m_scenario.score : *m_scenario.scoreUnmatched;
    return ReportValue(Line(m, Journal::Quote(templ), Journal::Quote(feature)), value, score);
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::OpenDeviceEx> m, LONG mode)
{
    if (const ScriptCall* call = Replayed(Line(m, mode)))
        return static_cast<HRESULT>(call->status);
    return static_cast<HRESULT>(m_scenario.Result(m.id));
}

HRESULT QuorlCtrl::Handle(Called<CtrlId::CloseDeviceEx> m)
{
    return Reserved(Line(m));
}

// ---- IConnectionPointContainer

STDMETHODIMP QuorlCtrl::EnumConnectionPoints(IEnumConnectionPoints** points) noexcept
{
    return m_connectionPoint.Enumerate(!m_scenario.noEvents, points);
}

STDMETHODIMP QuorlCtrl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != DIID__IQuorlCtrlEvents || m_scenario.noEvents)
        return CONNECT_E_NOCONNECTION;
    return m_connectionPoint.HandOut(point);
}

// ---- Events

HRESULT QuorlCtrl::StartEvents(CtrlId method, short* result, bool enrolment)
{
    const HRESULT hr = Report(method, result);
    // A recording brings its own events, also after a start that departs from it.
    if (FAILED(hr) || !result || *result < 0 || m_replay.Active())
        return hr;
    CancelEvents();
    const OptText& text = m_scenario.ReadyText(enrolment, enrolment ? m_enrolments++ : m_captures++);
    if (const HRESULT scheduled =
            Guarded("scheduling events", &m_journal,
                    [&] {
                        for (const auto& swipe : enrolment ? m_scenario.enrolSwipes : m_scenario.captureSwipes)
                            m_pending.push_back({PendingEvent::Swipe, &swipe, nullptr, swipe.delay});
                        const PendingEvent ready{enrolment ? PendingEvent::TemplateReady : PendingEvent::FeatureReady,
                                                 nullptr, &text, m_scenario.readyDelay};
                        // A scenario's `ready_first`: the ready event leads, with its delay.
                        if (m_scenario.faults.readyFirst)
                            m_pending.push_front(ready);
                        else
                            m_pending.push_back(ready);
                        return S_OK;
                    });
        FAILED(scheduled))
    {
        m_pending.clear();
        return scheduled;
    }
    m_timer.Arm(static_cast<unsigned>(m_pending.front().delay));
    return hr;
}

void QuorlCtrl::CancelEvents() noexcept
{
    m_pending.clear();
    ++m_schedule;
    m_timer.Disarm();
}

void QuorlCtrl::OnTimer() noexcept
{
    if (m_replay.Active())
    {
        AddRef();
        FireScripted();
        Release();
        return;
    }
    if (m_pending.empty())
        return;
    // A sink may release its last reference to us while it handles the event.
    AddRef();
    const PendingEvent event = m_pending.front();
    m_pending.pop_front();
    const unsigned schedule = m_schedule;
    try
    {
        Fire(event);
    }
    catch (...)
    {
        // This event is lost, the next ones still come.
        ReportCaught("firing an event", &m_journal);
    }
    // Unless a handler stopped or restarted the events, the next one follows.
    if (schedule == m_schedule && !m_pending.empty())
        m_timer.Arm(static_cast<unsigned>(m_pending.front().delay));
    Release();
}

void QuorlCtrl::Fire(const PendingEvent& event)
{
    switch (event.kind)
    {
    case PendingEvent::Swipe:
        FireSwipe(*event.swipe);
        break;
    case PendingEvent::TemplateReady:
        FireReady(DISPID_ONTEMPLATEREADY, "OnTemplateReady", *event.text);
        break;
    case PendingEvent::FeatureReady:
        FireReady(DISPID_ONFEATUREREADY, "OnFeatureReady", *event.text);
        break;
    }
}

void QuorlCtrl::FireSwipe(const simreader::Swipe& swipe)
{
    CComBSTR image;
    int32_t textLength = 0;
    if (auto text = SwipeImageText(swipe))
    {
        image.Attach(AllocText(*text));
        textLength = static_cast<int32_t>(text->size());
    }
    const auto step = static_cast<short>(swipe.step);
    const auto quality = static_cast<short>(swipe.quality);
    m_journal.Write("Fire OnSwipeImage " + std::to_string(step) + " " + std::to_string(quality));
    // DISPPARAMS wants the arguments last to first.
    VARIANT args[] = {ShortArg(quality),
                      ShortArg(step),
                      ShortArg(swipe.height),
                      ShortArg(swipe.width),
                      LongArg(swipe.length.value_or(textLength)),
                      BstrArg(image)};
    Broadcast(DISPID_ONSWIPEIMAGE, args, static_cast<UINT>(std::size(args)));
}

void QuorlCtrl::FireReady(DISPID id, const char* name, const OptText& text, const std::array<int32_t, 4>& params)
{
    CComBSTR value;
    if (text)
        value.Attach(AllocText(Utf8ToUtf16(*text)));
    m_journal.Write(std::string("Fire ") + name);
    VARIANT args[] = {LongArg(params[3]), LongArg(params[2]), LongArg(params[1]), LongArg(params[0]), BstrArg(value)};
    Broadcast(id, args, static_cast<UINT>(std::size(args)));
}

void QuorlCtrl::Broadcast(DISPID id, VARIANT* reversedArgs, UINT count) noexcept
{
    if (!m_eventThread)
    {
        m_connectionPoint.Fire(id, reversedArgs, count);
        return;
    }
    // Only the sinks' calls move to the other thread: the timer stays with this one.
    m_eventThread->Run([&] { m_connectionPoint.Fire(id, reversedArgs, count); });
}

// ---- A recording's events

void QuorlCtrl::ScheduleScript() noexcept
{
    const ScriptEvent* event = m_replay.DueEvent();
    if (!event)
    {
        if (m_armedFor != kNotArmed)
            m_timer.Disarm();
        m_armedFor = kNotArmed;
        return;
    }
    // Armed once per event: calls in the meantime do not restart its delay.
    if (m_armedFor == m_replay.Position())
        return;
    m_armedFor = m_replay.Position();
    m_timer.Arm(static_cast<unsigned>(event->delay / m_scenario.speed));
}

void QuorlCtrl::FireScripted() noexcept
{
    m_armedFor = kNotArmed;
    const ScriptEvent* event = m_replay.DueEvent();
    if (!event)
        return;
    m_replay.BeginEvent();
    try
    {
        switch (event->kind)
        {
        case EventKind::Swipe:
            FireSwipe(event->swipe);
            break;
        case EventKind::TemplateReady:
            FireReady(DISPID_ONTEMPLATEREADY, "OnTemplateReady", event->text, event->params);
            break;
        case EventKind::FeatureReady:
            FireReady(DISPID_ONFEATUREREADY, "OnFeatureReady", event->text, event->params);
            break;
        }
    }
    catch (...)
    {
        // This event is lost, the script goes on.
        ReportCaught("firing a recorded event", &m_journal);
    }
    std::vector<std::string> notes;
    try
    {
        m_replay.EndEvent(notes);
    }
    catch (...)
    {
        ReportCaught("ending a recorded event", &m_journal);
    }
    JournalNotes(notes);
    ScheduleScript();
}

} // namespace simreader

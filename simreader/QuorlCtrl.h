#pragma once
// The simulated reader object: IQuorlCtrl (dual), its connection point for
// _IQuorlCtrlEvents, and the scheduled events of an enrolment or a capture.
#include "simreader/MessageTimer.h"
#include "simreader/Replay.h"
#include "classlib/ComObject.h"
#include "comserver/ConnectionPoint.h"
#include "comserver/ModuleLock.h"
#include "component/QuorlMethods.h"
#include "quorlscript/Journal.h"
#include "quorlscript/Scenario.h"
#include "VemraQuorl.h"

#include <deque>

namespace simreader {

class QuorlCtrl final : public ComObject<QuorlCtrl, ComRefs::Counted, IQuorlCtrl, ComVia<IDispatch, IQuorlCtrl>,
                                         IConnectionPointContainer>,
                        private TimerClient,
                        private comserver::ConnectionListener
{
public:
    // Reads the scenario and journal named by the environment, then creates the object
    // unless the scenario refuses creation.
    static HRESULT Create(REFIID iid, void** object) noexcept;

    // IDispatch, from the type library embedded in this DLL.
    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) noexcept override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                               DISPID* ids) noexcept override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* exception, UINT* badArg) noexcept override;

    // IQuorlCtrl
    STDMETHODIMP OpenDevice(short* result) noexcept override;
    STDMETHODIMP CloseDevice(short* result) noexcept override;
    STDMETHODIMP StartGetFeature(short* result) noexcept override;
    STDMETHODIMP StopGetFeature(short* result) noexcept override;
    STDMETHODIMP StartGetTemplate(short* result) noexcept override;
    STDMETHODIMP StopGetTemplate(short* result) noexcept override;
    STDMETHODIMP GetSerialNumber(BSTR* serial) noexcept override;
    STDMETHODIMP GetDeviceCode(short* code) noexcept override;
    STDMETHODIMP GetPid(LONG* pid) noexcept override;
    STDMETHODIMP GetVid(LONG* vid) noexcept override;
    STDMETHODIMP QueryDeviceValue1(short* value) noexcept override;
    STDMETHODIMP QueryDeviceValue2(short* value) noexcept override;
    STDMETHODIMP AutoSelectDevice(short* result) noexcept override;
    STDMETHODIMP EnumDevices(short* codes, short* count) noexcept override;
    STDMETHODIMP SelectDevice(short code) noexcept override;
    STDMETHODIMP GetSensorCount(short* count) noexcept override;
    STDMETHODIMP SetSensorIndex(short index) noexcept override;
    STDMETHODIMP GetDeviceName(short code, BSTR* name) noexcept override;
    STDMETHODIMP InitDevice(short* result) noexcept override;
    STDMETHODIMP UninitDevice(short* result) noexcept override;
    STDMETHODIMP GetDeviceId(BSTR* id) noexcept override;
    STDMETHODIMP MatchTemplate(BSTR templ, BSTR feature, short* score) noexcept override;
    STDMETHODIMP OpenDeviceEx(LONG mode) noexcept override;
    STDMETHODIMP CloseDeviceEx() noexcept override;
    // The reserved methods only journal their name.
#define QUORL_RESERVED_METHOD(slot, name) \
    STDMETHODIMP name() noexcept override { return Reserved(#name); }
#define QUORL_CALLED_METHOD(...)
    QUORL_CTRL_METHODS(QUORL_CALLED_METHOD, QUORL_RESERVED_METHOD)
#undef QUORL_RESERVED_METHOD
#undef QUORL_CALLED_METHOD

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) noexcept override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept override;

private:
    friend ComObject;

    // One event still to fire; swipes are looked up in the scenario when their time comes,
    // so that no image is made before it is sent. Both pointers point into m_scenario.
    struct PendingEvent
    {
        enum Kind { Swipe, TemplateReady, FeatureReady } kind;
        const simreader::Swipe* swipe;
        const OptText* text; // the ready events' text
        int32_t delay;
    };

    QuorlCtrl(Scenario scenario, Journal journal) noexcept;
    ~QuorlCtrl();

    void OnConnectionCall(const char* method) noexcept override { m_journal.Write(method); }

    // Journals the call and, when a recording is replayed, returns the recorded call that
    // answers it (null: no recording, or a departure from it).
    const ScriptCall* Replayed(const std::string& line) noexcept;
    // Journals the call and writes the scenario's result code for it.
    HRESULT Report(const char* name, Method method, short* result) noexcept;
    // Journals the call and hands out a copy of the text, or leaves *out alone when null.
    HRESULT ReportText(const std::string& line, const OptText& text, BSTR* out) noexcept;
    template <class T>
    HRESULT ReportValue(const std::string& line, int32_t value, T* out) noexcept;
    HRESULT Reserved(const char* name) noexcept;

    HRESULT StartEvents(const char* name, Method method, short* result, bool enrolment) noexcept;
    void CancelEvents() noexcept;
    void OnTimer() noexcept override;
    void Fire(const PendingEvent& event);
    void FireSwipe(const simreader::Swipe& swipe);
    void FireReady(DISPID id, const char* name, const OptText& text,
                   const std::array<int32_t, 4>& params = {});
    // A recording's events: the due one is armed once, fired when its time comes.
    void ScheduleScript() noexcept;
    void FireScripted() noexcept;
    void JournalNotes(const std::vector<std::string>& notes) noexcept;

    HRESULT LoadTypeInfo() noexcept;

    comserver::ModuleReference m_module;
    Scenario m_scenario;
    Journal m_journal;
    comserver::ConnectionPoint m_connectionPoint{*this, DIID__IQuorlCtrlEvents, *this, &m_journal};
    MessageTimer m_timer{*this};
    Replay m_replay{m_scenario.script};
    static constexpr size_t kNotArmed = static_cast<size_t>(-1);
    size_t m_armedFor = kNotArmed; // the script position whose event the timer waits for
    std::deque<PendingEvent> m_pending;
    // Changes whenever the pending events are replaced or cancelled, also from inside a
    // sink's handler while an event is being fired.
    unsigned m_schedule = 0;
    // Successful starts so far: they pick the ready events' texts.
    size_t m_enrolments = 0;
    size_t m_captures = 0;
    int32_t m_selectedCode = 0;
    bool m_selected = false;
    CComPtr<ITypeInfo> m_dispatchInfo; // the dispatch half of the dual interface
    CComPtr<ITypeInfo> m_vtableInfo;   // the vtable half, for DispInvoke
};

} // namespace simreader

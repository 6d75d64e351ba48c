#pragma once
// The simulated reader object: IQuorlCtrl (dual), its connection point for
// _IQuorlCtrlEvents, and the scheduled events of an enrolment or a capture.
#include "simreader/EventThread.h"
#include "simreader/MessageTimer.h"
#include "simreader/Replay.h"
#include "classlib/Caught.h"
#include "classlib/ComObject.h"
#include "comserver/ConnectionPoint.h"
#include "comserver/ModuleLock.h"
#include "component/QuorlMethods.h"
#include "quorlscript/Journal.h"
#include "quorlscript/Scenario.h"
#include "VemraQuorl.h"

#include <deque>
#include <optional>
#include <string>

namespace simreader
{

using quorl::CtrlId;

// A call's journal line, with the method it was made to.
struct CallLine
{
    explicit CallLine(CtrlId id) : method(id), text(quorl::MethodOf(id).name) {}

    CtrlId method;
    std::string text;
};

class QuorlCtrl final
    : public ComObject<QuorlCtrl, ComRefs::Counted, IQuorlCtrl, ComPart<IDispatch>, IConnectionPointContainer>,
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
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) noexcept override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArg) noexcept override;

    // IQuorlCtrl, declared from the method table: each method the programs call goes to its
    // Handle overload below, which is told the method by type; the reserved methods only
    // journal their name. A journal line that cannot be made (out of memory) is reported
    // and answered with the failure, never let through to the caller.
#define QUORL_CALLED_METHOD(slot, name, result, ...)                                                                   \
    STDMETHODIMP name(QUORL_PARAM_DECLS(__VA_ARGS__)) noexcept override                                                \
    {                                                                                                                  \
        return Guarded(#name, &m_journal, [&] {                                                                        \
            return Handle(quorl::Called<CtrlId::name> {} __VA_OPT__(, QUORL_PARAM_NAMES(__VA_ARGS__)));                \
        });                                                                                                            \
    }
#define QUORL_RESERVED_METHOD(slot, method)                                                                            \
    STDMETHODIMP method() noexcept override                                                                            \
    {                                                                                                                  \
        return Guarded(#method, &m_journal, [&] { return Reserved(CallLine(CtrlId::method)); });                       \
    }
    QUORL_CTRL_METHODS(QUORL_CALLED_METHOD, QUORL_RESERVED_METHOD)
#undef QUORL_CALLED_METHOD
#undef QUORL_RESERVED_METHOD

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) noexcept override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept override;

private:
    friend ComObject;

    // IDispatch through the dual interface, unless the scenario says no_dispatch.
    IDispatch* Part(ComTag<IDispatch>) noexcept;

    // One event still to fire; swipes are looked up in the scenario when their time comes,
    // so that no image is made before it is sent. Both pointers point into m_scenario.
    struct PendingEvent
    {
        enum Kind
        {
            Swipe,
            TemplateReady,
            FeatureReady
        } kind;
        const simreader::Swipe* swipe;
        const OptText* text; // the ready events' text
        int32_t delay;
    };

    QuorlCtrl(Scenario scenario, Journal journal) noexcept;
    ~QuorlCtrl();

    // What the simulated reader does for each method the programs call (QuorlCtrl.cpp).
#define QUORL_HANDLER(slot, name, result, ...)                                                                         \
    HRESULT Handle(quorl::Called<CtrlId::name> __VA_OPT__(, QUORL_PARAM_TYPES(__VA_ARGS__)));
#define QUORL_NO_HANDLER(...)
    QUORL_CTRL_METHODS(QUORL_HANDLER, QUORL_NO_HANDLER)
#undef QUORL_HANDLER
#undef QUORL_NO_HANDLER
    void OnConnectionCall(const char* method) noexcept override
    {
        m_journal.Write(method);
    }
    // A scenario's `advise_fails`: no sink is ever connected.
    HRESULT OnFirstSink() noexcept override
    {
        return m_scenario.adviseFails ? CONNECT_E_ADVISELIMIT : S_OK;
    }

    // Journals the call, then misbehaves as the scenario says, and, when a recording is
    // replayed, returns the recorded call that answers it (null: no recording, or a
    // departure from it).
    const ScriptCall* Replayed(const CallLine& line) noexcept;
    // A scenario's hang or crash for a call whose journal line has been written.
    void Misbehave(CtrlId method) const noexcept;
    // Journals the call and writes the scenario's result code for it.
    HRESULT Report(CtrlId method, short* result);
    // Journals the call and hands out a copy of the text, or leaves *out alone when null.
    HRESULT ReportText(const CallLine& line, const OptText& text, BSTR* out) noexcept;
    template <class T> HRESULT ReportValue(const CallLine& line, int32_t value, T* out) noexcept;
    // Journals the call and answers the recorded status, if any.
    HRESULT Reserved(const CallLine& line) noexcept;

    HRESULT StartEvents(CtrlId method, short* result, bool enrolment);
    void CancelEvents() noexcept;
    void OnTimer() noexcept override;
    void Fire(const PendingEvent& event);
    void FireSwipe(const simreader::Swipe& swipe);
    void FireReady(DISPID id, const char* name, const OptText& text, const std::array<int32_t, 4>& params = {});
    // Calls the sinks, on the object's own thread when the scenario says so.
    void Broadcast(DISPID id, VARIANT* reversedArgs, UINT count) noexcept;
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
    std::optional<EventThread> m_eventThread; // only with `event_thread other`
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

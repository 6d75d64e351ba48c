#pragma once
// The checker's own sink for _IQuorlCtrlEvents. It records every Invoke as it came, arguments,
// thread and circumstances included, and judges nothing: the steps compare what arrived with
// what the programs' sinks can take. Events from any thread are recorded (under a lock).
#include <windows.h>

#include <oaidl.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "classlib/ComObject.h"

namespace quorlcheck
{

// One argument as it arrived: its VARTYPE, its value as a 32-bit number when it has one, and
// its text when it is a string (nothing for a null BSTR).
struct EventArg
{
    VARTYPE type = VT_EMPTY;
    std::optional<long> number;
    std::optional<std::wstring> text;
};

struct RawEvent
{
    DISPID id = 0;
    WORD flags = 0;
    UINT namedArgs = 0;
    std::vector<EventArg> args; // in declared order (the first parameter first)
    DWORD thread = 0;
    bool insideCall = false;      // arrived while a call of the checker into the component ran
    bool fromMessageLoop = false; // arrived while the checker's loop dispatched a message
    double atMilliseconds = 0;    // on the worker's clock
    std::string during;           // the step that received it (set when the worker takes it)
};

// Where the worker is when an event arrives: the flags are set around calls and dispatching.
struct EventCircumstances
{
    volatile LONG insideCall = 0;
    volatile LONG dispatching = 0;
};

class EventSink final : public ComObject<EventSink, ComRefs::Counted, IDispatch>
{
public:
    EventSink(const EventCircumstances& circumstances, double (*clock)()) noexcept
        : m_circumstances(circumstances), m_clock(clock)
    {
    }

    // Takes the events recorded so far, leaving none.
    std::vector<RawEvent> Take();
    std::size_t Count();

    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) noexcept override;

private:
    friend ComObject<EventSink, ComRefs::Counted, IDispatch>;
    ~EventSink() = default;
    // The event interface is answered by the sink's IDispatch, as the programs' sinks answer it.
    HRESULT QueryElsewhere(REFIID iid, void** out) noexcept;

    const EventCircumstances& m_circumstances;
    double (*m_clock)();
    std::mutex m_lock;
    std::vector<RawEvent> m_events;
};

} // namespace quorlcheck

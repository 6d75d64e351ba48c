#pragma once
// The component a reader dialog drives, with the dialog's event sink connected to it.
// The sink exists only while connected to the component this object holds: created after
// the component, destroyed before it is released, so no event can reach a dialog that has
// let its component go.
#include <windows.h>

#include <optional>
#include <span>

#include "VemraQuorl.h"
#include "classlib/ComPtr.h"
#include "classlib/DispEventSink.h"
#include "component/QuorlDispIds.h"

// What creating the component came to: whether it was created, and whether its events were
// then connected (S_OK) or why not.
struct ComponentStart
{
    HRESULT creation;
    HRESULT events;
};

// T: the dialog, whose public handlers OnSwipeImage, OnFeatureReady and OnTemplateReady
// receive the component's events.
template <class T> class ReaderComponent
{
public:
    ReaderComponent() = default;
    ReaderComponent(const ReaderComponent&) = delete;
    ReaderComponent& operator=(const ReaderComponent&) = delete;
    ~ReaderComponent() { Close(); }

    // Creates the component and connects `owner`'s handlers. A component whose events could
    // not be connected is kept (the owner then receives no events; the caller tells the
    // user); one that could not be created leaves this object empty.
    ComponentStart Create(T& owner)
    {
        Close();
        const HRESULT creation = ::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                                    reinterpret_cast<void**>(&m_ctrl));
        if (FAILED(creation))
            return {creation, creation};
        m_sink.emplace(owner, DIID__IQuorlCtrlEvents, LIBID_VemraQuorlLib, 1, 0, Events());
        const HRESULT events = m_sink->Advise(m_ctrl.get());
        if (FAILED(events))
            m_sink.reset();
        return {creation, events};
    }

    // Disconnects and destroys the sink, then releases the component.
    void Close() noexcept
    {
        m_sink.reset();
        m_ctrl.Release();
    }

    explicit operator bool() const noexcept { return m_ctrl.get() != nullptr; }
    IQuorlCtrl* get() const noexcept { return m_ctrl.get(); }
    IQuorlCtrl* operator->() const noexcept { return m_ctrl.get(); }
    IQuorlCtrl& operator*() const noexcept { return *m_ctrl.get(); }

private:
    using Sink = CDispEventSink<T>;

    static std::span<const typename Sink::Entry> Events() noexcept
    {
        static constexpr typename Sink::Entry kEvents[] = {
            Sink::template Bind<&T::OnSwipeImage>(DISPID_ONSWIPEIMAGE),
            Sink::template Bind<&T::OnFeatureReady>(DISPID_ONFEATUREREADY),
            Sink::template Bind<&T::OnTemplateReady>(DISPID_ONTEMPLATEREADY),
        };
        return kEvents;
    }

    CComPtr<IQuorlCtrl> m_ctrl;
    std::optional<Sink> m_sink;
};

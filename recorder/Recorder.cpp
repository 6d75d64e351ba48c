#include "recorder/Recorder.h"
#include "recorder/EventRelay.h"
#include "recorder/Face.h"
#include "classlib/Caught.h"
#include "component/QuorlDispIds.h"
#include "component/QuorlMethods.h"
#include "quorlscript/Script.h"
#include "quorlscript/Utf.h"

#include <new>

namespace recorder
{

namespace
{

// The method name of a forwarded slot, as the simulated reader journals it.
std::string SlotName(unsigned slot)
{
    const quorl::CtrlMethod* method = quorl::MethodAtSlot(slot);
    return method ? std::string(method->name) : "slot " + std::to_string(slot);
}

std::string GuidText(REFGUID guid)
{
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return std::string(text, text + ::wcslen(text));
}

std::u16string_view View(BSTR text) noexcept
{
    return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text))
                : std::u16string_view();
}

// An event argument read as the declared type; rgvarg holds the last argument first.
bool ArgumentNumber(const DISPPARAMS& params, UINT index, int32_t& value)
{
    VARIANT converted;
    ::VariantInit(&converted);
    VARIANT& source = params.rgvarg[params.cArgs - 1 - index];
    if (FAILED(::VariantChangeType(&converted, &source, 0, VT_I4)))
        return false;
    value = converted.lVal;
    return true;
}

// The text argument, telling a null string from an empty one (a copy would not).
bool ArgumentText(const DISPPARAMS& params, UINT index, BSTR& text)
{
    const VARIANT& source = params.rgvarg[params.cArgs - 1 - index];
    if (source.vt == VT_BSTR)
        text = source.bstrVal;
    else if (source.vt == (VT_BSTR | VT_BYREF) && source.pbstrVal)
        text = *source.pbstrVal;
    else
        return false;
    return true;
}

} // namespace

HRESULT Recorder::Create(IQuorlCtrl* real, const RecordingOptions& options, REFIID iid, void** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!real)
        return E_POINTER;
    // The journal's path is copied here, where running out of memory is answered.
    return Guarded("creating a recorder", nullptr, [&] {
        const CComPtr<Recorder> recorder = Make(real, quorlscript::Journal(options.journalPath), options);
        if (!recorder)
            return E_OUTOFMEMORY;
        recorder->FindRealConnectionPoint();
        return recorder->QueryInterface(iid, out);
    });
}

Recorder::Recorder(IQuorlCtrl* real, quorlscript::Journal journal, const RecordingOptions& options) noexcept
    : m_face{FaceVtable(), this, real}, m_real(real), m_journal(std::move(journal)),
      m_script(options.scriptPath, m_journal, options.redact)
{
    if (options.redact)
        m_redactor.emplace(options.redactionKey);
    m_journal.Write("Created");
}

Recorder::~Recorder()
{
    m_point.DisconnectAll();
    // No event reaches the recorder from here on, not even one the real object fires while
    // it lets go of the relay.
    if (m_relay)
        m_relay->Detach();
    // The real object holds the relay while connected: let go of each other before the
    // real object goes, also when the program never disconnected.
    OnNoSinks();
    m_relay.Release();
    m_realPoint.Release();
    m_realContainer.Release();
    m_real.Release();
    m_journal.Write("Destroyed");
}

void Recorder::FindRealConnectionPoint() noexcept
{
    if (FAILED(m_real->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&m_realContainer))))
        return;
    m_connectResult = m_realContainer->FindConnectionPoint(DIID__IQuorlCtrlEvents, &m_realPoint);
}

HRESULT Recorder::OnFirstSink() noexcept
{
    if (!m_realPoint)
        return m_connectResult;
    if (!m_relay)
        m_relay = EventRelay::Make(*this);
    if (!m_relay)
        return E_OUTOFMEMORY;
    return m_realPoint->Advise(m_relay, &m_cookie);
}

void Recorder::OnNoSinks() noexcept
{
    if (m_realPoint && m_cookie)
        m_realPoint->Unadvise(m_cookie);
    m_cookie = 0;
}

// ---- IUnknown

HRESULT Recorder::QueryElsewhere(REFIID iid, void** out) noexcept
{
    // Not the real object's: the relay would not be in between.
    if (iid == __uuidof(IConnectionPointContainer))
        return E_NOINTERFACE;
    try
    {
        m_journal.Write("QueryInterface " + GuidText(iid));
    }
    catch (...)
    {
        ReportCaught("QueryInterface", &m_journal);
    }
    return m_real->QueryInterface(iid, out);
}

// ---- IConnectionPointContainer

STDMETHODIMP Recorder::EnumConnectionPoints(IEnumConnectionPoints** points) noexcept
{
    return m_point.Enumerate(SUCCEEDED(m_connectResult), points);
}

STDMETHODIMP Recorder::FindConnectionPoint(REFIID iid, IConnectionPoint** point) noexcept
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != DIID__IQuorlCtrlEvents)
        return CONNECT_E_NOCONNECTION;
    // The caller gets what the real object answered us.
    if (FAILED(m_connectResult))
        return m_connectResult;
    return m_point.HandOut(point);
}

// ---- IDispatch: forwarded, journaled, not part of the script

HRESULT Recorder::GetTypeInfoCount(UINT* count) noexcept
{
    m_journal.Write("GetTypeInfoCount");
    return m_real->GetTypeInfoCount(count);
}

HRESULT Recorder::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) noexcept
{
    m_journal.Write("GetTypeInfo");
    return m_real->GetTypeInfo(index, lcid, info);
}

HRESULT Recorder::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) noexcept
{
    m_journal.Write("GetIDsOfNames");
    return m_real->GetIDsOfNames(iid, names, count, lcid, ids);
}

HRESULT Recorder::Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* badArg) noexcept
{
    try
    {
        m_journal.Write("Invoke " + std::to_string(id));
    }
    catch (...)
    {
        ReportCaught("Invoke", &m_journal);
    }
    return m_real->Invoke(id, iid, lcid, flags, params, result, exception, badArg);
}

// ---- Forwarded slots

IQuorlCtrl* Recorder::OnForwardedSlot(unsigned slot) noexcept
{
    try
    {
        quorlscript::ScriptCall call;
        call.method = SlotName(slot);
        call.inEvent = m_script.InEvent();
        m_journal.Write(call.method);
        // Its result is never seen here: the real object returns straight to the caller.
        m_script.Unreturned(call);
    }
    catch (...)
    {
        ReportCaught("forwarded slot", &m_journal);
    }
    return m_real;
}

// ---- Events

void Recorder::OnEvent(DISPID id, DISPPARAMS* params) noexcept
{
    std::optional<quorlscript::ScriptEvent> event;
    try
    {
        const UINT count = params->cArgs;
        BSTR text = nullptr;
        const bool swipe = id == DISPID_ONSWIPEIMAGE && count == 6;
        const bool ready = (id == DISPID_ONTEMPLATEREADY || id == DISPID_ONFEATUREREADY) && count == 5;
        if ((swipe || ready) && params->rgvarg && ArgumentText(*params, 0, text))
        {
            quorlscript::ScriptEvent e;
            bool numbers = true;
            if (swipe)
            {
                e.kind = quorlscript::EventKind::Swipe;
                int32_t length = 0;
                int32_t* fields[] = {&length, &e.swipe.width, &e.swipe.height, &e.swipe.step, &e.swipe.quality};
                for (UINT i = 0; i < 5; ++i)
                    numbers = numbers && ArgumentNumber(*params, i + 1, *fields[i]);
                e.swipe.length = length;
                if (!text)
                {
                    e.swipe.image.kind = quorlscript::ImageKind::Null;
                }
                else
                {
                    e.swipe.image.kind = quorlscript::ImageKind::Hex;
                    const auto image = m_redactor ? m_redactor->Image(View(text), e.swipe.width, e.swipe.height)
                                                  : std::u16string(View(text));
                    e.swipe.image.text = quorlscript::Utf16ToUtf8Lossless(image);
                }
            }
            else
            {
                e.kind = id == DISPID_ONTEMPLATEREADY ? quorlscript::EventKind::TemplateReady
                                                      : quorlscript::EventKind::FeatureReady;
                for (UINT i = 0; i < 4; ++i)
                    numbers = numbers && ArgumentNumber(*params, i + 1, e.params[i]);
                e.text = Recorded(text, true);
            }
            if (numbers)
                event = std::move(e);
        }
        m_journal.Write(event ? event->JournalLine() : "Fire " + std::to_string(id));
    }
    catch (...)
    {
        ReportCaught("recording an event", &m_journal);
        event.reset();
    }
    m_script.BeginEvent(event ? &*event : nullptr);
    m_point.Fire(id, params->rgvarg, params->cArgs);
    m_script.EndEvent();
}

quorlscript::OptText Recorder::Recorded(BSTR text, bool biometric) const
{
    if (!text)
        return std::nullopt;
    if (biometric && m_redactor)
        return quorlscript::Utf16ToUtf8Lossless(m_redactor->Text(View(text)));
    return quorlscript::Utf16ToUtf8Lossless(View(text));
}

} // namespace recorder

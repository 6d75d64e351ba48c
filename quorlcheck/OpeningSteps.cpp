// Opening as both programs open, the device details they log, and closing as each closes.
#include <cwctype>

#include "classlib/Bstr.h"
#include "quorlcheck/Session.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck {
namespace {

using quorl::CtrlId;

// The limit is inclusive: 256 characters pass, 257 fail the step.
constexpr int kLongestSaneText = 256;

// A detail text the programs log: unset or malformed ones are logged empty or garbled.
void CheckDetailText(StepScope& scope, const char* what, const CComBSTR& text)
{
    // Only a null BSTR counts as unset. A string of length zero is not null and passes all the
    // tests below.
    if (text.IsNull()) {
        scope.Deviate(Format("%s left unset: the programs log an empty text", what));
        return;
    }
    // An overlong text does not return here, so its characters are still examined and a control
    // character is reported as well.
    if (text.Length() > kLongestSaneText)
        scope.Fail(Format("%s of %u characters", what, text.Length()));
    // Tab (0x09) and line feed (0x0A) are caught, a space (0x20) is allowed. The first hit ends
    // the scan, so a garbled text gives one finding and not one for each character.
    for (const wchar_t c : text.View())
        if (c < 0x20 || c == 0x7F) {
            scope.Fail(Format("%s holds a control character (0x%02X), which breaks the programs' log lines", what,
                              static_cast<unsigned>(c)));
            return;
        }
}

// The detail block, in the programs' order: serial, id, pid, vid, the two query values, code.
void ReadDetails(Session& session, StepScope& scope)
{
    // The caller must have a reader open. The HRESULTs of these calls are only written to the
    // evidence; the verdict comes from the two texts and the device code.
    IQuorlCtrl* ctrl = session.Ctrl();
    CComBSTR serial;
    HRESULT hr = session.Call(&scope, CtrlId::GetSerialNumber, [&] { return ctrl->GetSerialNumber(&serial); });
    scope.Evidence(Format("GetSerialNumber -> 0x%08lX, %s", static_cast<unsigned long>(hr), Quoted(serial).c_str()));
    CheckDetailText(scope, "the serial number", serial);
    CComBSTR id;
    hr = session.Call(&scope, CtrlId::GetDeviceId, [&] { return ctrl->GetDeviceId(&id); });
    scope.Evidence(Format("GetDeviceId -> 0x%08lX, %s", static_cast<unsigned long>(hr), Quoted(id).c_str()));
    CheckDetailText(scope, "the device id", id);
    LONG value = 0;
    hr = session.Call(&scope, CtrlId::GetPid, [&] { return ctrl->GetPid(&value); });
    scope.Evidence(Format("GetPid -> 0x%08lX, %ld", static_cast<unsigned long>(hr), static_cast<long>(value)));
    hr = session.Call(&scope, CtrlId::GetVid, [&] { return ctrl->GetVid(&value); });
    scope.Evidence(Format("GetVid -> 0x%08lX, %ld", static_cast<unsigned long>(hr), static_cast<long>(value)));
    short code = 0;
    // Called because the programs call them at this point; neither the HRESULT nor the value is
    // looked at here.
    session.Call(&scope, CtrlId::QueryDeviceValue1, [&] { return ctrl->QueryDeviceValue1(&code); });
    session.Call(&scope, CtrlId::QueryDeviceValue2, [&] { return ctrl->QueryDeviceValue2(&code); });
    hr = session.Call(&scope, CtrlId::GetDeviceCode, [&] { return ctrl->GetDeviceCode(&code); });
    scope.Evidence(Format("GetDeviceCode -> 0x%08lX, %d", static_cast<unsigned long>(hr), code));
    // Kept in the session, so the code of the reader that was opened outlives this step.
    session.deviceCode = code;
    bool listed = false;
    for (const short known : session.codes)
        listed = listed || known == code;
    // With codes {3, 5} listed, an open reader answering 7 is a deviation. With an empty list
    // there is nothing to compare against and nothing is said.
    if (!session.codes.empty() && !listed)
        scope.Deviate(Format("the open reader's code %d is not one EnumDevices listed: the programs name its images "
                             "after it all the same",
                             code));
}

short ResultOf(HRESULT status)
{
    // Takes the low 16 bits as a signed number: 0x00000000 gives 0 and 0x0000FFFF gives -1.
    return static_cast<short>(static_cast<unsigned long>(status) & 0xFFFF);
}

// A call with a result code that the programs check: a negative code fails the step with `effect`.
bool CodedCall(Session& session, StepScope& scope, CtrlId method, HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*call)(short*),
               const char* effect)
{
    // Only the result code decides the return value and the verdict; the HRESULT goes into the
    // evidence. Zero and positive codes count as success.
    short result = 0;
    const HRESULT hr = session.Call(&scope, method, [&] { return (session.Ctrl()->*call)(&result); });
    // The name is printed through %s, which needs it to be null-terminated in the method table:
    // data() carries no length.
    const char* name = quorl::MethodOf(method).name.data();
    scope.Evidence(Format("%s -> 0x%08lX, result %d", name, static_cast<unsigned long>(hr), result));
    if (result < 0)
        scope.Fail(Format("%s answered result %d: %s", name, result, effect));
    return result >= 0;
}

bool OpenEx(Session& session, StepScope& scope, const char* effect)
{
    // Unlike the methods CodedCall serves, this one has no result parameter. Its code travels in
    // the low half of the HRESULT, so ResultOf must extract it before the sign can be tested.
    const HRESULT hr = session.Call(&scope, CtrlId::OpenDeviceEx, [&] { return session.Ctrl()->OpenDeviceEx(1); });
    scope.Evidence(Format("OpenDeviceEx(1) -> 0x%08lX, result (low 16 bits) %d", static_cast<unsigned long>(hr), ResultOf(hr)));
    if (ResultOf(hr) < 0)
        scope.Fail(Format("OpenDeviceEx(1) answered result %d: %s", ResultOf(hr), effect));
    return ResultOf(hr) >= 0;
}

void CloseEx(Session& session, StepScope& scope)
{
    const HRESULT hr = session.Call(&scope, CtrlId::CloseDeviceEx, [&] { return session.Ctrl()->CloseDeviceEx(); });
    scope.Evidence(Format("CloseDeviceEx -> 0x%08lX", static_cast<unsigned long>(hr)));
    // The session is marked closed whatever the call answered, so later steps do not count on a
    // reader that was asked to close.
    session.SetOpen(false);
}

// Marks the step as skipped when false is returned, so callers must then return without adding a
// verdict.
bool NeedReader(Session& session, StepScope& scope)
{
    if (!session.codes.empty())
        return true;
    scope.Skip("no reader attached");
    return false;
}

} // namespace

void CheckAutomaticOpen(Session& session, StepScope& scope)
{
    if (NeedReader(session, scope))
        session.OpenAutomatically(&scope);
}

void CheckDeviceDetails(Session& session, StepScope& scope)
{
    ReadDetails(session, scope);
}

void CheckSampleClose(Session& session, StepScope& scope)
{
    // Closes the reader an earlier step left open; it does not open one itself.
    CloseEx(session, scope);
}

void CheckOpenByModel(Session& session, StepScope& scope)
{
    if (!NeedReader(session, scope))
        return;
    IQuorlCtrl* ctrl = session.Ctrl();
    // NeedReader has made sure the list is not empty, which front() requires. When several readers
    // are listed, only the first is opened this way.
    const short code = session.codes.front();
    HRESULT hr = session.Call(&scope, CtrlId::SelectDevice, [&] { return ctrl->SelectDevice(code); });
    scope.Evidence(Format("SelectDevice(%d) -> 0x%08lX", code, static_cast<unsigned long>(hr)));
    // CodedCall has already failed the step with this text, so returning is enough, and the calls
    // that depend on an initialised device are not made.
    if (!CodedCall(session, scope, CtrlId::InitDevice, &IQuorlCtrl::InitDevice, "the sample logs its initialisation failure"))
        return;
    short sensors = 0;
    hr = session.Call(&scope, CtrlId::GetSensorCount, [&] { return ctrl->GetSensorCount(&sensors); });
    scope.Evidence(Format("GetSensorCount -> 0x%08lX, %d", static_cast<unsigned long>(hr), sensors));
    // A negative count is an answer the sample handles, so it is a deviation and not a failure.
    // The step ends before a sensor is chosen or the device opened.
    if (sensors < 0) {
        scope.Deviate(Format("sensor count %d: the sample says this model does not allow choosing a sensor and stops "
                             "(opening by index is not checked)",
                             sensors));
        return;
    }
    CComBSTR name;
    hr = session.Call(&scope, CtrlId::GetDeviceName, [&] { return ctrl->GetDeviceName(code, &name); });
    scope.Evidence(Format("GetDeviceName(%d) -> 0x%08lX, %s", code, static_cast<unsigned long>(hr), Quoted(name).c_str()));
    // A count of 2 selects index 1, and a count of 0 selects index 0.
    const short index = sensors > 0 ? 1 : 0;
    hr = session.Call(&scope, CtrlId::SetSensorIndex, [&] { return ctrl->SetSensorIndex(index); });
    scope.Evidence(Format("SetSensorIndex(%d) -> 0x%08lX", index, static_cast<unsigned long>(hr)));
    if (!OpenEx(session, scope, "the sample logs that the chosen sensor failed to open"))
        return;
    // Set only after a successful open and before the details are read; CloseEx below clears it
    // again.
    session.SetOpen(true);
    ReadDetails(session, scope);
    CloseEx(session, scope);
}

void CheckTestProgramOpen(Session& session, StepScope& scope)
{
    if (!NeedReader(session, scope))
        return;
    // The && chain stops at the first negative code: if InitDevice answers -1, OpenDevice is not
    // called and the step carries that one failure, not others that follow from it.
    const bool opened = CodedCall(session, scope, CtrlId::AutoSelectDevice, &IQuorlCtrl::AutoSelectDevice,
                                  "TestVemraQuorl says it found no device")
                        && CodedCall(session, scope, CtrlId::InitDevice, &IQuorlCtrl::InitDevice,
                                     "TestVemraQuorl logs its initialisation failure")
                        && CodedCall(session, scope, CtrlId::OpenDevice, &IQuorlCtrl::OpenDevice,
                                     "TestVemraQuorl logs its initialisation failure");
    // Details and CloseDevice apply only to a reader that opened, whereas UninitDevice below runs
    // even when the chain stopped at its first call.
    if (opened) {
        session.SetOpen(true);
        ReadDetails(session, scope);
        short result = 0;
        const HRESULT hr = session.Call(&scope, CtrlId::CloseDevice, [&] { return session.Ctrl()->CloseDevice(&result); });
        scope.Evidence(Format("CloseDevice -> 0x%08lX, result %d", static_cast<unsigned long>(hr), result));
        // Cleared whatever result CloseDevice gave, as CloseEx does for the other way of closing.
        session.SetOpen(false);
    }
    // TestVemraQuorl's close button uninitialises in every case.
    short result = 0;
    const HRESULT hr = session.Call(&scope, CtrlId::UninitDevice, [&] { return session.Ctrl()->UninitDevice(&result); });
    scope.Evidence(Format("UninitDevice -> 0x%08lX, result %d", static_cast<unsigned long>(hr), result));
}

} // namespace quorlcheck

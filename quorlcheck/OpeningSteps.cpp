// Opening as both programs open, the device details they log, and closing as each closes.
#include "classlib/Bstr.h"
#include "quorlcheck/Session.h"
#include "quorlcheck/ShownText.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck {
namespace {

using quorl::CtrlId;

// A detail text the programs log: shown as it is, whatever its length, or handled their way.
void CheckDetailText(StepScope& scope, const char* what, const CComBSTR& text)
{
    if (const std::string handling = ShownTextHandling(text); !handling.empty())
        scope.Deviate(std::string(what) + " " + handling + " in the detail block");
}

// The detail block, in the programs' order: serial, id, pid, vid, the two query values, code.
void ReadDetails(Session& session, StepScope& scope)
{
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
    session.Call(&scope, CtrlId::QueryDeviceValue1, [&] { return ctrl->QueryDeviceValue1(&code); });
    session.Call(&scope, CtrlId::QueryDeviceValue2, [&] { return ctrl->QueryDeviceValue2(&code); });
    hr = session.Call(&scope, CtrlId::GetDeviceCode, [&] { return ctrl->GetDeviceCode(&code); });
    scope.Evidence(Format("GetDeviceCode -> 0x%08lX, %d", static_cast<unsigned long>(hr), code));
    session.deviceCode = code;
    bool listed = false;
    for (const short known : session.codes)
        listed = listed || known == code;
    if (!session.codes.empty() && !listed)
        scope.Deviate(Format("the open reader's code %d is not one EnumDevices listed: the programs name its images "
                             "after it all the same",
                             code));
}

short ResultOf(HRESULT status)
{
    return static_cast<short>(static_cast<unsigned long>(status) & 0xFFFF);
}

// A call with a result code that the programs check: a negative code fails the step with `effect`.
bool CodedCall(Session& session, StepScope& scope, CtrlId method, HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*call)(short*),
               const char* effect)
{
    short result = 0;
    const HRESULT hr = session.Call(&scope, method, [&] { return (session.Ctrl()->*call)(&result); });
    const char* name = quorl::MethodOf(method).name.data();
    scope.Evidence(Format("%s -> 0x%08lX, result %d", name, static_cast<unsigned long>(hr), result));
    if (result < 0)
        scope.Fail(Format("%s answered result %d: %s", name, result, effect));
    return result >= 0;
}

bool OpenEx(Session& session, StepScope& scope, const char* effect)
{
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
    session.SetOpen(false);
}

// The sample's select-model button refuses without a positive count.
bool SampleSelectsModel(Session& session, StepScope& scope)
{
    if (session.listedCount > 0)
        return true;
    scope.Skip(Format("EnumDevices counted %d: the sample's select-model button refuses (no reader listed)",
                      session.listedCount));
    return false;
}

// The code of the sample's first list line, which it selects: its list sorts the name lines
// ("%s\r\n") as a sorted list box does, without regard to case. The first code when the
// names are not known (a worker that took over after they were read).
short SampleFirstCode(const Session& session)
{
    short first = session.codes.front();
    std::wstring firstLine;
    for (std::size_t i = 0; i < session.codes.size(); ++i) {
        const auto name = session.names.find(session.codes[i]);
        if (name == session.names.end())
            return session.codes.front();
        const std::wstring line = name->second + L"\r\n";
        if (i == 0 || ::lstrcmpiW(line.c_str(), firstLine.c_str()) < 0) {
            first = session.codes[i];
            firstLine = line;
        }
    }
    return first;
}

} // namespace

void CheckAutomaticOpen(Session& session, StepScope& scope)
{
    if (const std::string refusal = session.SampleOpenRefusal(); !refusal.empty())
        scope.Skip(refusal + "; TestVemraQuorl's automatic open is opening.test_program");
    else
        session.OpenAutomatically(&scope);
}

void CheckDeviceDetails(Session& session, StepScope& scope)
{
    ReadDetails(session, scope);
}

void CheckSampleClose(Session& session, StepScope& scope)
{
    CloseEx(session, scope);
}

void CheckOpenByModel(Session& session, StepScope& scope)
{
    if (!SampleSelectsModel(session, scope))
        return;
    IQuorlCtrl* ctrl = session.Ctrl();
    const short code = SampleFirstCode(session);
    scope.Evidence(Format("the sample's list selects its first line: code %d", code));
    HRESULT hr = session.Call(&scope, CtrlId::SelectDevice, [&] { return ctrl->SelectDevice(code); });
    scope.Evidence(Format("SelectDevice(%d) -> 0x%08lX", code, static_cast<unsigned long>(hr)));
    if (!CodedCall(session, scope, CtrlId::InitDevice, &IQuorlCtrl::InitDevice, "the sample logs its initialisation failure"))
        return;
    short sensors = 0;
    hr = session.Call(&scope, CtrlId::GetSensorCount, [&] { return ctrl->GetSensorCount(&sensors); });
    scope.Evidence(Format("GetSensorCount -> 0x%08lX, %d", static_cast<unsigned long>(hr), sensors));
    if (sensors < 0) {
        scope.Deviate(Format("sensor count %d: the sample says this model does not allow choosing a sensor and stops "
                             "(opening by index is not checked)",
                             sensors));
        return;
    }
    CComBSTR name;
    hr = session.Call(&scope, CtrlId::GetDeviceName, [&] { return ctrl->GetDeviceName(code, &name); });
    scope.Evidence(Format("GetDeviceName(%d) -> 0x%08lX, %s", code, static_cast<unsigned long>(hr), Quoted(name).c_str()));
    const short index = sensors > 0 ? 1 : 0;
    hr = session.Call(&scope, CtrlId::SetSensorIndex, [&] { return ctrl->SetSensorIndex(index); });
    scope.Evidence(Format("SetSensorIndex(%d) -> 0x%08lX", index, static_cast<unsigned long>(hr)));
    if (!OpenEx(session, scope, "the sample logs that the chosen sensor failed to open"))
        return;
    session.SetOpen(true);
    ReadDetails(session, scope);
    CloseEx(session, scope);
}

// TestVemraQuorl opens automatically whatever the list says: with no reader listed, a
// reader that AutoSelectDevice cannot find is what it expects ("No find a device!").
void CheckTestProgramOpen(Session& session, StepScope& scope)
{
    IQuorlCtrl* ctrl = session.Ctrl();
    short selected = 0;
    HRESULT hr = session.Call(&scope, CtrlId::AutoSelectDevice, [&] { return ctrl->AutoSelectDevice(&selected); });
    scope.Evidence(Format("AutoSelectDevice -> 0x%08lX, result %d", static_cast<unsigned long>(hr), selected));
    const bool opened = selected >= 0
                        && CodedCall(session, scope, CtrlId::InitDevice, &IQuorlCtrl::InitDevice,
                                     "TestVemraQuorl logs its initialisation failure")
                        && CodedCall(session, scope, CtrlId::OpenDevice, &IQuorlCtrl::OpenDevice,
                                     "TestVemraQuorl logs its initialisation failure");
    if (selected < 0 && session.listedCount > 0)
        scope.Fail(Format("AutoSelectDevice answered result %d: TestVemraQuorl says \"No find a device!\" though "
                          "EnumDevices listed %d",
                          selected, session.listedCount));
    else if (selected < 0)
        scope.Evidence("no reader listed, and none selected: TestVemraQuorl says \"No find a device!\"");
    if (opened) {
        session.SetOpen(true);
        ReadDetails(session, scope);
        short result = 0;
        hr = session.Call(&scope, CtrlId::CloseDevice, [&] { return ctrl->CloseDevice(&result); });
        scope.Evidence(Format("CloseDevice -> 0x%08lX, result %d", static_cast<unsigned long>(hr), result));
        session.SetOpen(false);
    }
    // TestVemraQuorl's close button uninitialises in every case.
    short result = 0;
    hr = session.Call(&scope, CtrlId::UninitDevice, [&] { return ctrl->UninitDevice(&result); });
    scope.Evidence(Format("UninitDevice -> 0x%08lX, result %d", static_cast<unsigned long>(hr), result));
}

} // namespace quorlcheck

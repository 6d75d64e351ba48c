// Opening as both programs open, the device details they log, and closing as each closes.
#include "classlib/Bstr.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/ShownText.h"
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck
{
namespace
{

using quorl::CtrlId;

// A detail text the programs log: shown as it is, whatever its length, or handled their way.
void CheckDetailText(StepScope& scope, const char* what, const CComBSTR& text)
{
    if (const std::string handling = ShownTextHandling(text); !handling.empty())
        scope.Deviate(std::string(what) + " " + handling + " in the detail block");
}

// The detail block, in the programs' order: serial, id, pid, vid, the two query values, code.
void ReadDetails(ComponentUnderCheck& component, StepScope& scope)
{
    IQuorlCtrl* ctrl = component.Ctrl();
    CComBSTR serial;
    HRESULT hr = component.Call(&scope, CtrlId::GetSerialNumber, [&] { return ctrl->GetSerialNumber(&serial); });
    scope.Evidence(Printf("GetSerialNumber -> %s, %s", Hresult(hr).c_str(), Quoted(serial).c_str()));
    CheckDetailText(scope, "the serial number", serial);
    CComBSTR id;
    hr = component.Call(&scope, CtrlId::GetDeviceId, [&] { return ctrl->GetDeviceId(&id); });
    scope.Evidence(Printf("GetDeviceId -> %s, %s", Hresult(hr).c_str(), Quoted(id).c_str()));
    CheckDetailText(scope, "the device id", id);
    LONG value = 0;
    hr = component.Call(&scope, CtrlId::GetPid, [&] { return ctrl->GetPid(&value); });
    scope.Evidence(Printf("GetPid -> %s, %ld", Hresult(hr).c_str(), static_cast<long>(value)));
    hr = component.Call(&scope, CtrlId::GetVid, [&] { return ctrl->GetVid(&value); });
    scope.Evidence(Printf("GetVid -> %s, %ld", Hresult(hr).c_str(), static_cast<long>(value)));
    short code = 0;
    component.Call(&scope, CtrlId::QueryDeviceValue1, [&] { return ctrl->QueryDeviceValue1(&code); });
    component.Call(&scope, CtrlId::QueryDeviceValue2, [&] { return ctrl->QueryDeviceValue2(&code); });
    hr = component.Call(&scope, CtrlId::GetDeviceCode, [&] { return ctrl->GetDeviceCode(&code); });
    scope.Evidence(Printf("GetDeviceCode -> %s, %d", Hresult(hr).c_str(), code));
    component.deviceCode = code;
    bool listed = false;
    for (const short known : component.codes)
        listed = listed || known == code;
    if (!component.codes.empty() && !listed)
        scope.Deviate(Printf("the open reader's code %d is not one EnumDevices listed: the programs name its images "
                             "after it all the same",
                             code));
}

short ResultOf(HRESULT status)
{
    // Takes the low 16 bits as a signed number: 0x00000000 gives 0 and 0x0000FFFF gives -1.
    return static_cast<short>(static_cast<unsigned long>(status) & 0xFFFF);
}

// A call with a result code that the programs check: a negative code fails the step with `effect`.
bool CodedCall(ComponentUnderCheck& component, StepScope& scope, CtrlId method,
               HRESULT (STDMETHODCALLTYPE IQuorlCtrl::*call)(short*), const char* effect)
{
    short result = 0;
    const HRESULT hr = component.Call(&scope, method, [&] { return (component.Ctrl()->*call)(&result); });
    const char* name = quorl::MethodOf(method).name.data();
    scope.Evidence(Printf("%s -> %s, result %d", name, Hresult(hr).c_str(), result));
    if (result < 0)
        scope.Fail(Printf("%s answered result %d: %s", name, result, effect));
    return result >= 0;
}

bool OpenEx(ComponentUnderCheck& component, StepScope& scope, const char* effect)
{
    const HRESULT hr = component.Call(&scope, CtrlId::OpenDeviceEx, [&] { return component.Ctrl()->OpenDeviceEx(1); });
    scope.Evidence(Printf("OpenDeviceEx(1) -> %s, result (low 16 bits) %d", Hresult(hr).c_str(), ResultOf(hr)));
    if (ResultOf(hr) < 0)
        scope.Fail(Printf("OpenDeviceEx(1) answered result %d: %s", ResultOf(hr), effect));
    return ResultOf(hr) >= 0;
}

void CloseEx(ComponentUnderCheck& component, StepScope& scope)
{
    const HRESULT hr = component.Call(&scope, CtrlId::CloseDeviceEx, [&] { return component.Ctrl()->CloseDeviceEx(); });
    scope.Evidence(Printf("CloseDeviceEx -> %s", Hresult(hr).c_str()));
    component.SetOpen(false);
}

// The sample's select-model button refuses without a positive count.
bool SampleSelectsModel(ComponentUnderCheck& component, StepScope& scope)
{
    if (component.listedCount > 0)
        return true;
    scope.Skip(Printf("EnumDevices counted %d: the sample's select-model button refuses (no reader listed)",
                      component.listedCount));
    return false;
}

// The code of the sample's first list line, which it selects: its list sorts the name lines
// ("%s\r\n") as a sorted list box does, without regard to case. The first code when the
// names are not known (a worker that took over after they were read).
short SampleFirstCode(const ComponentUnderCheck& component)
{
    short first = component.codes.front();
    std::wstring firstLine;
    for (std::size_t i = 0; i < component.codes.size(); ++i)
    {
        const auto name = component.names.find(component.codes[i]);
        if (name == component.names.end())
            return component.codes.front();
        const std::wstring line = name->second + L"\r\n";
        if (i == 0 || ::lstrcmpiW(line.c_str(), firstLine.c_str()) < 0)
        {
            first = component.codes[i];
            firstLine = line;
        }
    }
    return first;
}

} // namespace

void CheckAutomaticOpen(ComponentUnderCheck& component, StepScope& scope)
{
    if (const std::string refusal = component.SampleOpenRefusal(); !refusal.empty())
        scope.Skip(refusal + "; TestVemraQuorl's automatic open is opening.test_program");
    else
        component.OpenAutomatically(&scope);
}

void CheckDeviceDetails(ComponentUnderCheck& component, StepScope& scope)
{
    ReadDetails(component, scope);
}

void CheckSampleClose(ComponentUnderCheck& component, StepScope& scope)
{
    CloseEx(component, scope);
}

void CheckOpenByModel(ComponentUnderCheck& component, StepScope& scope)
{
    if (!SampleSelectsModel(component, scope))
        return;
    IQuorlCtrl* ctrl = component.Ctrl();
    const short code = SampleFirstCode(component);
    scope.Evidence(Printf("the sample's list selects its first line: code %d", code));
    HRESULT hr = component.Call(&scope, CtrlId::SelectDevice, [&] { return ctrl->SelectDevice(code); });
    scope.Evidence(Printf("SelectDevice(%d) -> %s", code, Hresult(hr).c_str()));
    if (!CodedCall(component, scope, CtrlId::InitDevice, &IQuorlCtrl::InitDevice,
                   "the sample logs its initialisation failure"))
        return;
    short sensors = 0;
    hr = component.Call(&scope, CtrlId::GetSensorCount, [&] { return ctrl->GetSensorCount(&sensors); });
    scope.Evidence(Printf("GetSensorCount -> %s, %d", Hresult(hr).c_str(), sensors));
    if (sensors < 0)
    {
        scope.Deviate(Printf("sensor count %d: the sample says this model does not allow choosing a sensor and stops "
                             "(opening by index is not checked)",
                             sensors));
        return;
    }
    CComBSTR name;
    hr = component.Call(&scope, CtrlId::GetDeviceName, [&] { return ctrl->GetDeviceName(code, &name); });
    scope.Evidence(Printf("GetDeviceName(%d) -> %s, %s", code, Hresult(hr).c_str(), Quoted(name).c_str()));
    const short index = sensors > 0 ? 1 : 0;
    hr = component.Call(&scope, CtrlId::SetSensorIndex, [&] { return ctrl->SetSensorIndex(index); });
    scope.Evidence(Printf("SetSensorIndex(%d) -> %s", index, Hresult(hr).c_str()));
    if (!OpenEx(component, scope, "the sample logs that the chosen sensor failed to open"))
        return;
    component.SetOpen(true);
    ReadDetails(component, scope);
    CloseEx(component, scope);
}

// TestVemraQuorl opens automatically whatever the list says: with no reader listed, a
// reader that AutoSelectDevice cannot find is what it expects ("No find a device!").
void CheckTestProgramOpen(ComponentUnderCheck& component, StepScope& scope)
{
    IQuorlCtrl* ctrl = component.Ctrl();
    short selected = 0;
    HRESULT hr = component.Call(&scope, CtrlId::AutoSelectDevice, [&] { return ctrl->AutoSelectDevice(&selected); });
    scope.Evidence(Printf("AutoSelectDevice -> %s, result %d", Hresult(hr).c_str(), selected));
    const bool opened = selected >= 0 &&
                        CodedCall(component, scope, CtrlId::InitDevice, &IQuorlCtrl::InitDevice,
                                  "TestVemraQuorl logs its initialisation failure") &&
                        CodedCall(component, scope, CtrlId::OpenDevice, &IQuorlCtrl::OpenDevice,
                                  "TestVemraQuorl logs its initialisation failure");
    if (selected < 0 && component.listedCount > 0)
        scope.Fail(Printf("AutoSelectDevice answered result %d: TestVemraQuorl says \"No find a device!\" though "
                          "EnumDevices listed %d",
                          selected, component.listedCount));
    else if (selected < 0)
        scope.Evidence("no reader listed, and none selected: TestVemraQuorl says \"No find a device!\"");
    if (opened)
    {
        component.SetOpen(true);
        ReadDetails(component, scope);
        short result = 0;
        hr = component.Call(&scope, CtrlId::CloseDevice, [&] { return ctrl->CloseDevice(&result); });
        scope.Evidence(Printf("CloseDevice -> %s, result %d", Hresult(hr).c_str(), result));
        component.SetOpen(false);
    }
    // TestVemraQuorl's close button uninitialises in every case.
    short result = 0;
    hr = component.Call(&scope, CtrlId::UninitDevice, [&] { return ctrl->UninitDevice(&result); });
    scope.Evidence(Printf("UninitDevice -> %s, result %d", Hresult(hr).c_str(), result));
}

} // namespace quorlcheck

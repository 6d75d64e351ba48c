// Identity: the class, its dual interface, its type library against ours, its connection point.
#include <oleauto.h>

#include "classlib/ComPtr.h"
#include "classlib/ModulePath.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepFunctions.h"
#include "quorlcheck/TypeLibShape.h"

namespace quorlcheck
{
namespace
{

// Our own type library, built from the component's IDL into this program's resources.
HRESULT LoadReferenceLibrary(ITypeLib** lib)
{
    const std::wstring self = ProgramPath();
    if (self.empty())
        return E_FAIL;
    return ::LoadTypeLibEx(self.c_str(), REGKIND_NONE, lib);
}

// The component's type library: the registered one the programs' sinks read, or the DLL's.
HRESULT LoadComponentLibrary(ComponentUnderCheck& component, StepScope& scope, ITypeLib** lib)
{
    HRESULT hr;
    if (component.Options().dll.empty())
    {
        hr = ::LoadRegTypeLib(LIBID_VemraQuorlLib, 1, 0, LOCALE_NEUTRAL, lib);
        scope.Evidence("LoadRegTypeLib(VemraQuorlLib, 1.0) -> " + Hresult(hr));
    }
    else
    {
        hr = ::LoadTypeLibEx(component.Options().dll.c_str(), REGKIND_NONE, lib);
        scope.Evidence("LoadTypeLibEx(" + Utf8(component.Options().dll) + ", REGKIND_NONE) -> " + Hresult(hr));
    }
    return hr;
}

// The shape of one type in a library; empty with a line in `scope` when it is missing.
std::vector<FunctionShape> TypeShape(ITypeLib* lib, REFGUID guid, bool interfacePart, const char* what,
                                     StepScope& scope)
{
    CComPtr<ITypeInfo> info;
    HRESULT hr = lib->GetTypeInfoOfGuid(guid, &info);
    if (SUCCEEDED(hr) && interfacePart)
    {
        CComPtr<ITypeInfo> part;
        hr = InterfacePartOf(info, &part);
        info = part;
    }
    if (FAILED(hr) || !info)
    {
        scope.Evidence(Printf("%s: not found (%s)", what, Hresult(hr).c_str()));
        return {};
    }
    return ShapeOf(info);
}

// A slot of IQuorlCtrl that neither program calls: only its position matters.
bool NotCalled(const FunctionShape& shape)
{
    const quorl::CtrlMethod* method =
        shape.slot >= 0 ? quorl::MethodAtSlot(static_cast<unsigned>(shape.slot)) : nullptr;
    return method && method->reserved;
}

void ReportDifferences(StepScope& scope, const ShapeDifferences& found, const char* what)
{
    for (const std::string& line : found.positional)
        scope.Evidence(line);
    for (const std::string& line : found.breaking)
        scope.Evidence(line);
    for (const std::string& line : found.cosmetic)
        scope.Evidence(line);
    if (!found.breaking.empty())
        scope.Fail(
            Printf("%s differs from ours in %zu place(s): %s", what, found.breaking.size(), found.breaking[0].c_str()));
    if (!found.cosmetic.empty())
        scope.Deviate(Printf("%s names or numbers %zu method(s) differently (the programs call through the vtable, "
                             "so only dispatch callers notice): %s",
                             what, found.cosmetic.size(), found.cosmetic[0].c_str()));
}

// What IDispatch says of its type: the programs do not use it.
void CheckDispatchTypeInfo(IDispatch& dispatch, StepScope& scope)
{
    UINT count = 0;
    HRESULT hr = dispatch.GetTypeInfoCount(&count);
    scope.Evidence(Printf("GetTypeInfoCount -> %s, %u", Hresult(hr).c_str(), count));
    CComPtr<ITypeInfo> info;
    hr = count == 1 ? dispatch.GetTypeInfo(0, LOCALE_NEUTRAL, &info) : E_NOTIMPL;
    if (SUCCEEDED(hr) && info)
    {
        const bool isCtrl = IsEqualGUID(TypeGuidOf(info), IID_IQuorlCtrl);
        scope.Evidence(std::string("GetTypeInfo(0): ") + (isCtrl ? "IQuorlCtrl" : "another interface"));
        if (!isCtrl)
            scope.Deviate("IDispatch::GetTypeInfo describes another interface than IQuorlCtrl: the programs call "
                          "through the vtable and do not read it");
    }
    else
    {
        scope.Deviate("IDispatch gives no type information (" + Hresult(hr) +
                      "): the programs call through the vtable and do not need it");
    }
}

} // namespace

void CheckClass(ComponentUnderCheck& component, StepScope& scope)
{
    if (!component.Create(&scope))
        return;
    if (component.Options().dll.empty())
    {
        const std::wstring model = RegisteredServerValue(L"ThreadingModel");
        scope.Evidence("ThreadingModel: " + (model.empty() ? std::string("(none)") : Utf8(model)));
        if (model.empty())
            scope.Deviate("no ThreadingModel: COM creates the object in the main single-threaded apartment, "
                          "which is the programs' own only when they run on their first thread");
        else if (model != L"Apartment" && model != L"Both")
            scope.Deviate("ThreadingModel " + Utf8(model) +
                          ": the programs' single-threaded apartment gets a proxy, and events come through it");
    }
}

void CheckInterfaces(ComponentUnderCheck& component, StepScope& scope)
{
    IUnknown* object = component.Object();
    CComPtr<IDispatch> dispatch;
    HRESULT hr = object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    scope.Evidence("QueryInterface(IDispatch) -> " + Hresult(hr));
    // The programs call IQuorlCtrl through its vtable and never ask for IDispatch, nor for
    // the object's identity: what breaks either rule breaks other clients, not them.
    if (FAILED(hr) || !dispatch)
        scope.Deviate("the object does not answer IDispatch, though IQuorlCtrl is a dual interface: the programs "
                      "call it through its vtable and never ask for IDispatch; a client that calls by name cannot");
    CComPtr<IUnknown> identity;
    hr = component.Ctrl()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    if (FAILED(hr) || identity.get() != object)
        scope.Deviate("IQuorlCtrl's QueryInterface(IUnknown) does not give the object's identity: the programs "
                      "never compare it; COM's rules for other clients are broken");
    if (dispatch)
        CheckDispatchTypeInfo(*dispatch, scope);
    CComPtr<IConnectionPointContainer> container;
    hr = object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    scope.Evidence("QueryInterface(IConnectionPointContainer) -> " + Hresult(hr));
    if (FAILED(hr))
        scope.Fail("no IConnectionPointContainer: the programs can connect no events");
}

void CheckTypeLibrary(ComponentUnderCheck& component, StepScope& scope)
{
    CComPtr<ITypeLib> reference;
    HRESULT hr = LoadReferenceLibrary(&reference);
    if (FAILED(hr))
    {
        scope.Fail("this checker's own type library could not be read (" + Hresult(hr) + ")");
        return;
    }
    CComPtr<ITypeLib> lib;
    hr = LoadComponentLibrary(component, scope, &lib);
    if (FAILED(hr) || !lib)
    {
        scope.Fail(component.Options().dll.empty()
                       ? "type library VemraQuorlLib 1.0 is not registered: the programs' sinks drop every event"
                       : "the DLL holds no type library");
        return;
    }
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(lib->GetLibAttr(&attr)))
    {
        scope.Evidence(Printf("library version %u.%u", attr->wMajorVerNum, attr->wMinorVerNum));
        // The programs' sinks load VemraQuorlLib 1.0, which any 1.x answers.
        if (!IsEqualGUID(attr->guid, LIBID_VemraQuorlLib) || attr->wMajorVerNum != 1)
            scope.Fail(Printf("the type library is not VemraQuorlLib 1.x (version %u.%u): the programs' sinks load "
                              "1.0 and drop every event",
                              attr->wMajorVerNum, attr->wMinorVerNum));
        lib->ReleaseTLibAttr(attr);
    }
    const auto ours = TypeShape(reference, IID_IQuorlCtrl, true, "our IQuorlCtrl", scope);
    const auto theirs = TypeShape(lib, IID_IQuorlCtrl, true, "IQuorlCtrl", scope);
    if (theirs.empty())
    {
        scope.Fail("the type library has no dual interface IQuorlCtrl");
        return;
    }
    scope.Evidence(Printf("IQuorlCtrl: %zu methods, ours %zu", theirs.size(), ours.size()));
    ReportDifferences(scope, CompareShapes(ours, theirs, true, NotCalled), "IQuorlCtrl");
}

void CheckEventInterface(ComponentUnderCheck& component, StepScope& scope)
{
    CComPtr<ITypeLib> reference;
    CComPtr<ITypeLib> lib;
    if (FAILED(LoadReferenceLibrary(&reference)) || FAILED(LoadComponentLibrary(component, scope, &lib)) || !lib)
    {
        scope.Fail("no type library to read the events' parameter types from: the programs' sinks drop every event");
        return;
    }
    const auto ours = TypeShape(reference, DIID__IQuorlCtrlEvents, false, "our _IQuorlCtrlEvents", scope);
    const auto theirs = TypeShape(lib, DIID__IQuorlCtrlEvents, false, "_IQuorlCtrlEvents", scope);
    if (theirs.empty())
    {
        scope.Fail("the type library has no _IQuorlCtrlEvents: the programs' sinks drop every event");
        return;
    }
    for (const FunctionShape& shape : theirs)
        scope.Evidence(DescribeShape(shape));
    ShapeDifferences found = CompareShapes(ours, theirs, false);
    found.cosmetic.clear(); // events are found by dispatch id; their names do not matter
    ReportDifferences(scope, found, "_IQuorlCtrlEvents");
}

void CheckConnectionPoint(ComponentUnderCheck& component, StepScope& scope)
{
    component.Connect(&scope);
}

} // namespace quorlcheck

// Identity: the class, its dual interface, its type library against ours, its connection point.
#include <oleauto.h>

#include "classlib/ComPtr.h"
#include "quorlcheck/Session.h"
#include "quorlcheck/StepFunctions.h"
#include "quorlcheck/TypeLibShape.h"

namespace quorlcheck {
namespace {

std::string Hex(HRESULT hr)
{
    return Format("0x%08lX", static_cast<unsigned long>(hr));
}

// Our own type library, built from the component's IDL into this program's resources.
HRESULT LoadReferenceLibrary(ITypeLib** lib)
{
    wchar_t self[MAX_PATH * 2];
    const DWORD size = ::GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    if (size == 0 || size >= MAX_PATH * 2)
        return E_FAIL;
    return ::LoadTypeLibEx(self, REGKIND_NONE, lib);
}

// The component's type library: the registered one the programs' sinks read, or the DLL's.
HRESULT LoadComponentLibrary(Session& session, StepScope& scope, ITypeLib** lib)
{
    HRESULT hr;
    if (session.Settings().dll.empty()) {
        hr = ::LoadRegTypeLib(LIBID_VemraQuorlLib, 1, 0, LOCALE_NEUTRAL, lib);
        scope.Evidence("LoadRegTypeLib(VemraQuorlLib, 1.0) -> " + Hex(hr));
    } else {
        hr = ::LoadTypeLibEx(session.Settings().dll.c_str(), REGKIND_NONE, lib);
        scope.Evidence("LoadTypeLibEx(" + Utf8(session.Settings().dll) + ", REGKIND_NONE) -> " + Hex(hr));
    }
    return hr;
}

// The shape of one type in a library; empty with a line in `scope` when it is missing.
std::vector<FunctionShape> TypeShape(ITypeLib* lib, REFGUID guid, bool interfacePart, const char* what, StepScope& scope)
{
    CComPtr<ITypeInfo> info;
    HRESULT hr = lib->GetTypeInfoOfGuid(guid, &info);
    if (SUCCEEDED(hr) && interfacePart) {
        CComPtr<ITypeInfo> part;
        hr = InterfacePartOf(info, &part);
        info = part;
    }
    if (FAILED(hr) || !info) {
        scope.Evidence(Format("%s: not found (%s)", what, Hex(hr).c_str()));
        return {};
    }
    return ShapeOf(info);
}

// A slot of IQuorlCtrl that neither program calls: only its position matters.
bool NotCalled(const FunctionShape& shape)
{
    const quorl::CtrlMethod* method = shape.slot >= 0 ? quorl::MethodAtSlot(static_cast<unsigned>(shape.slot)) : nullptr;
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
        scope.Fail(Format("%s differs from ours in %zu place(s): %s", what, found.breaking.size(), found.breaking[0].c_str()));
    if (!found.cosmetic.empty())
        scope.Deviate(Format("%s names or numbers %zu method(s) differently (the programs call through the vtable, "
                             "so only dispatch callers notice): %s",
                             what, found.cosmetic.size(), found.cosmetic[0].c_str()));
}

} // namespace

void CheckClass(Session& session, StepScope& scope)
{
    if (!session.Create(&scope))
        return;
    if (session.Settings().dll.empty()) {
        const std::wstring model = RegisteredServerValue(L"ThreadingModel");
        scope.Evidence("ThreadingModel: " + (model.empty() ? std::string("(none)") : Utf8(model)));
        if (model.empty())
            scope.Deviate("no ThreadingModel: COM creates the object in the main single-threaded apartment, "
                          "which is the programs' own only when they run on their first thread");
        else if (model != L"Apartment" && model != L"Both")
            scope.Deviate("ThreadingModel " + Utf8(model)
                          + ": the programs' single-threaded apartment gets a proxy, and events come through it");
    }
}

void CheckInterfaces(Session& session, StepScope& scope)
{
    IUnknown* object = session.Object();
    CComPtr<IDispatch> dispatch;
    HRESULT hr = object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    scope.Evidence("QueryInterface(IDispatch) -> " + Hex(hr));
    if (FAILED(hr) || !dispatch) {
        scope.Fail("the object does not answer IDispatch: IQuorlCtrl must be a dual interface");
        return;
    }
    CComPtr<IUnknown> identity;
    hr = session.Ctrl()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    if (FAILED(hr) || identity.get() != object)
        scope.Fail("IQuorlCtrl's QueryInterface(IUnknown) does not give the object's identity");
    UINT count = 0;
    hr = dispatch->GetTypeInfoCount(&count);
    scope.Evidence(Format("GetTypeInfoCount -> %s, %u", Hex(hr).c_str(), count));
    CComPtr<ITypeInfo> info;
    hr = count == 1 ? dispatch->GetTypeInfo(0, LOCALE_NEUTRAL, &info) : E_NOTIMPL;
    if (SUCCEEDED(hr) && info) {
        const bool isCtrl = IsEqualGUID(TypeGuidOf(info), IID_IQuorlCtrl);
        scope.Evidence(std::string("GetTypeInfo(0): ") + (isCtrl ? "IQuorlCtrl" : "another interface"));
        if (!isCtrl)
            scope.Fail("IDispatch::GetTypeInfo describes another interface than IQuorlCtrl");
    } else {
        scope.Deviate("IDispatch gives no type information (" + Hex(hr)
                      + "): the programs call through the vtable and do not need it");
    }
    CComPtr<IConnectionPointContainer> container;
    hr = object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    scope.Evidence("QueryInterface(IConnectionPointContainer) -> " + Hex(hr));
    if (FAILED(hr))
        scope.Fail("no IConnectionPointContainer: the programs can connect no events");
}

void CheckTypeLibrary(Session& session, StepScope& scope)
{
    CComPtr<ITypeLib> reference;
    HRESULT hr = LoadReferenceLibrary(&reference);
    if (FAILED(hr)) {
        scope.Fail("this checker's own type library could not be read (" + Hex(hr) + ")");
        return;
    }
    CComPtr<ITypeLib> lib;
    hr = LoadComponentLibrary(session, scope, &lib);
    if (FAILED(hr) || !lib) {
        scope.Fail(session.Settings().dll.empty()
                       ? "type library VemraQuorlLib 1.0 is not registered: the programs' sinks drop every event"
                       : "the DLL holds no type library");
        return;
    }
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(lib->GetLibAttr(&attr))) {
        scope.Evidence(Format("library version %u.%u", attr->wMajorVerNum, attr->wMinorVerNum));
        // The programs' sinks load VemraQuorlLib 1.0, which any 1.x answers.
        if (!IsEqualGUID(attr->guid, LIBID_VemraQuorlLib) || attr->wMajorVerNum != 1)
            scope.Fail(Format("the type library is not VemraQuorlLib 1.x (version %u.%u): the programs' sinks load "
                              "1.0 and drop every event",
                              attr->wMajorVerNum, attr->wMinorVerNum));
        lib->ReleaseTLibAttr(attr);
    }
    const auto ours = TypeShape(reference, IID_IQuorlCtrl, true, "our IQuorlCtrl", scope);
    const auto theirs = TypeShape(lib, IID_IQuorlCtrl, true, "IQuorlCtrl", scope);
    if (theirs.empty()) {
        scope.Fail("the type library has no dual interface IQuorlCtrl");
        return;
    }
    scope.Evidence(Format("IQuorlCtrl: %zu methods, ours %zu", theirs.size(), ours.size()));
    ReportDifferences(scope, CompareShapes(ours, theirs, true, NotCalled), "IQuorlCtrl");
}

void CheckEventInterface(Session& session, StepScope& scope)
{
    CComPtr<ITypeLib> reference;
    CComPtr<ITypeLib> lib;
    if (FAILED(LoadReferenceLibrary(&reference)) || FAILED(LoadComponentLibrary(session, scope, &lib)) || !lib) {
        scope.Fail("no type library to read the events' parameter types from: the programs' sinks drop every event");
        return;
    }
    const auto ours = TypeShape(reference, DIID__IQuorlCtrlEvents, false, "our _IQuorlCtrlEvents", scope);
    const auto theirs = TypeShape(lib, DIID__IQuorlCtrlEvents, false, "_IQuorlCtrlEvents", scope);
    if (theirs.empty()) {
        scope.Fail("the type library has no _IQuorlCtrlEvents: the programs' sinks drop every event");
        return;
    }
    for (const FunctionShape& shape : theirs)
        scope.Evidence(DescribeShape(shape));
    ShapeDifferences found = CompareShapes(ours, theirs, false);
    found.cosmetic.clear(); // events are found by dispatch id; their names do not matter
    ReportDifferences(scope, found, "_IQuorlCtrlEvents");
}

void CheckConnectionPoint(Session& session, StepScope& scope)
{
    session.Connect(&scope);
}

} // namespace quorlcheck

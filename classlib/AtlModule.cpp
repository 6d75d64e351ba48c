#include "classlib/AtlModule.h"

#include <oleauto.h>

#include "classlib/Bstr.h"
#include "classlib/Caught.h"
#include "classlib/ClassesRoot.h"
#include "classlib/ComPtr.h"
#include "classlib/ModulePath.h"
#include "classlib/Registrar.h"

namespace
{
using classlib::GuidText;

// The program's type library: first the one embedded in the program file, then a .tlb
// file beside it. path receives the file it was loaded from.
HRESULT LoadProgramTypeLib(CComPtr<ITypeLib>& typeLib, std::wstring& path)
{
    path = ProgramPath();
    // REGKIND_NONE loads the library without registering it, so unregistering can use this
    // function too.
    HRESULT hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &typeLib);
    if (FAILED(hr))
    {
        path = ReplaceExtension(path, L".tlb");
        hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &typeLib);
    }
    return hr;
}

// Whether the program has a type library to load: one embedded (resource TYPELIB 1) or a
// .tlb file beside it.
bool HasProgramTypeLib()
{
    if (::FindResourceW(nullptr, MAKEINTRESOURCEW(1), L"TYPELIB"))
        return true;
    return ::GetFileAttributesW(ReplaceExtension(ProgramPath(), L".tlb").c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Registers the program's type library under the path it was loaded from, or removes the
// registration of the version the library names (S_FALSE when that version is not registered).
HRESULT UpdateProgramTypeLib(bool doRegister)
{
    CComPtr<ITypeLib> typeLib;
    std::wstring path;
    HRESULT hr = LoadProgramTypeLib(typeLib, path);
    if (FAILED(hr))
        return hr;
    if (doRegister)
        return ::RegisterTypeLib(typeLib, path.data(), nullptr);
    TLIBATTR* attr = nullptr;
    hr = typeLib->GetLibAttr(&attr);
    if (FAILED(hr))
        return hr;
    CComBSTR registeredPath;
    if (FAILED(
            ::QueryPathOfRegTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, &registeredPath)))
    {
        typeLib->ReleaseTLibAttr(attr);
        return S_FALSE;
    }
    // Looked up at run time, so that a system whose oleaut32 lacks it still starts the program.
    using UnRegisterTypeLibFn = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
    const auto unregister = reinterpret_cast<UnRegisterTypeLibFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("oleaut32.dll"), "UnRegisterTypeLib")));
    hr = unregister ? unregister(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind)
                    : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    typeLib->ReleaseTLibAttr(attr);
    return hr;
}
} // namespace

// The span refers to the caller's table without copying it, so that table must outlive the module.
CAtlMfcModule::CAtlMfcModule(const GUID& appId, std::span<const ClassObjectEntry> classObjects)
    : m_appId(GuidText(appId)), m_classObjects(classObjects)
{
}

HRESULT CAtlMfcModule::RegisterClassObjects(DWORD context, DWORD flags) noexcept
{
    for (const ClassObjectEntry& entry : m_classObjects)
    {
        CComPtr<IUnknown> classObject;
        HRESULT hr = entry.getClassObject(IID_IUnknown, reinterpret_cast<void**>(&classObject));
        DWORD cookie = 0;
        if (SUCCEEDED(hr))
            hr = ::CoRegisterClassObject(*entry.clsid, classObject, context, flags, &cookie);
        if (FAILED(hr))
            return hr;
        // A cookie is stored just after its class succeeded. If a later class fails, the earlier
        // ones stay registered and RevokeClassObjects can still take them back.
        m_registeredCookies.push_back(cookie);
    }
    return S_OK;
}

HRESULT CAtlMfcModule::RevokeClassObjects() noexcept
{
    HRESULT result = S_OK;
    // A failure does not end the loop, so the remaining classes are still revoked; the last
    // failure is the one returned.
    for (DWORD cookie : m_registeredCookies)
    {
        const HRESULT hr = ::CoRevokeClassObject(cookie);
        if (FAILED(hr))
            result = hr;
    }
    // With the list emptied, a second call revokes nothing and returns S_OK.
    m_registeredCookies.clear();
    return result;
}

HRESULT CAtlMfcModule::UpdateRegistryFromResource(UINT id, bool doRegister) noexcept
{
    CComPtr<IRegistrar> registrar;
    HRESULT hr = ::CoCreateInstance(CLSID_Registrar, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IRegistrar),
                                    reinterpret_cast<void**>(&registrar));
    if (FAILED(hr))
        return hr;
    // Replacements must be in place before the script runs, since the registrar substitutes them
    // while reading it. The call is virtual, so a derived module can add its own.
    hr = AddCommonRGSReplacements(registrar);
    if (FAILED(hr))
        return hr;
    // Building the strings may throw, which must not leave a noexcept method; Guarded turns an
    // exception into an HRESULT.
    return Guarded("UpdateRegistryFromResource", nullptr, [&] {
        // The registrar's standard replacements: the program path quoted and as it is.
        const std::wstring path = ProgramPath();
        const std::wstring quoted = L"\"" + path + L"\"";
        registrar->AddReplacement(L"Module", quoted.c_str());
        registrar->AddReplacement(L"Module_Raw", path.c_str());
        return doRegister ? registrar->ResourceRegister(path.c_str(), id, L"REGISTRY")
                          : registrar->ResourceUnregister(path.c_str(), id, L"REGISTRY");
    });
}

HRESULT CAtlMfcModule::AddCommonRGSReplacements(IRegistrar* registrar) noexcept
{
    return registrar->AddReplacement(L"APPID", m_appId.c_str());
}

HRESULT CAtlMfcModule::RegisterServer(bool withTypeLib) noexcept
{
    return UpdateServerRegistry(true, withTypeLib);
}

HRESULT CAtlMfcModule::UnregisterServer(bool withTypeLib) noexcept
{
    return UpdateServerRegistry(false, withTypeLib);
}

HRESULT CAtlMfcModule::UpdateRegistration(UINT scriptId, bool doRegister, TypeLibUse typeLib) noexcept
{
    const HRESULT script = UpdateRegistryFromResource(scriptId, doRegister);
    const bool withTypeLib = typeLib == TypeLibUse::Required || HasProgramTypeLib();
    const HRESULT server = doRegister ? RegisterServer(withTypeLib) : UnregisterServer(withTypeLib);
    if (FAILED(script))
        return script;
    if (FAILED(server))
        return server;
    return script == S_OK && server == S_OK ? S_OK : S_FALSE;
}

HRESULT CAtlMfcModule::UpdateServerRegistry(bool doRegister, bool withTypeLib) noexcept
{
    // The first failing class ends the work: entries already updated stay as they are, and the
    // type library is not touched.
    for (const ClassObjectEntry& entry : m_classObjects)
    {
        const HRESULT hr = entry.updateRegistry(doRegister);
        if (FAILED(hr))
            return hr;
    }
    return withTypeLib ? UpdateProgramTypeLib(doRegister) : S_OK;
}

// DllRegisterServer / DllUnregisterServer: the class under HKCR\CLSID and the type library
// embedded in this DLL, only while neither holds another component's registration, and
// removed value by value (simreader/OurRegistration.h). DllInstall(FALSE, <path>) removes a
// registration of ours naming another copy's path: the installer's way to remove an earlier
// copy's without running that copy's own code.
#include "simreader/Module.h"
#include "simreader/OurRegistration.h"
#include "classlib/Caught.h"
#include "classlib/ComPtr.h"
#include "classlib/Handle.h"

#include <oleauto.h>
#include <olectl.h>
#include <string>

namespace
{

LSTATUS SetValue(const simreader::RegistryValue& v)
{
    HKEY raw = nullptr;
    LSTATUS status =
        ::RegCreateKeyExW(HKEY_CLASSES_ROOT, v.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    UniqueRegKey key(raw);
    return ::RegSetValueExW(key.get(), v.name.empty() ? nullptr : v.name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(v.data.c_str()),
                            static_cast<DWORD>((v.data.size() + 1) * sizeof(wchar_t)));
}

} // namespace

STDAPI DllRegisterServer()
{
    return Guarded("DllRegisterServer", nullptr, []() -> HRESULT {
        std::wstring path = simreader::ModulePath();
        if (const std::wstring foreign = simreader::ForeignRegistration(path); !foreign.empty())
        {
            ::OutputDebugStringW((L"simreader: not registered, not ours: HKCR\\" + foreign + L"\n").c_str());
            return SELFREG_E_CLASS;
        }
        for (const simreader::RegistryValue& v : simreader::OurClassValues(path))
            if (const LSTATUS status = SetValue(v); status != ERROR_SUCCESS)
                return HRESULT_FROM_WIN32(status);
        CComPtr<ITypeLib> library;
        HRESULT hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
        if (SUCCEEDED(hr))
            hr = ::RegisterTypeLib(library, path.data(), nullptr);
        return FAILED(hr) ? SELFREG_E_TYPELIB : S_OK;
    });
}

STDAPI DllUnregisterServer()
{
    return Guarded("DllUnregisterServer", nullptr,
                   []() -> HRESULT { return simreader::RemoveOurRegistration(simreader::ModulePath()); });
}

STDAPI DllInstall(BOOL install, LPCWSTR path)
{
    return Guarded("DllInstall", nullptr, [&]() -> HRESULT {
        if (install || !path || !*path)
            return E_INVALIDARG;
        return simreader::RemoveOurRegistration(path);
    });
}

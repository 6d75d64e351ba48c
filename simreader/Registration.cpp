// DllRegisterServer / DllUnregisterServer: the class under HKCR\CLSID and the type library
// embedded in this DLL.
#include "simreader/Module.h"
#include "classlib/Caught.h"
#include "classlib/ComPtr.h"
#include "classlib/Handle.h"
#include "VemraQuorl.h"

#include <oleauto.h>
#include <olectl.h>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"QuorlCtrl Class";

// A GUID in braces takes 38 characters plus the terminator, so 40 are enough.
std::wstring GuidText(REFGUID guid)
{
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

std::wstring ClassKeyPath() { return L"CLSID\\" + GuidText(CLSID_QuorlCtrl); }

// Creates the key or opens an existing one, so registering again overwrites the values. A null
// name sets the key's default value.
LSTATUS SetValue(const std::wstring& keyPath, const wchar_t* name, const std::wstring& value)
{
    HKEY raw = nullptr;
    LSTATUS status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, 0,
                                       KEY_SET_VALUE, nullptr, &raw, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    UniqueRegKey key(raw);
    // The size is in bytes and includes the terminator: "Apartment", 9 characters, takes 20.
    return ::RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HRESULT RegisterClassKeys(const std::wstring& dllPath)
{
    const std::wstring clsid = ClassKeyPath();
    const std::wstring server = clsid + L"\\InprocServer32";
    // The keys are references: clsid and server outlive the loop, and the temporary TypeLib path
    // lives as long as the array it initializes.
    const struct { const std::wstring& key; const wchar_t* name; std::wstring value; } values[] = {
        {clsid, nullptr, kClassName},
        {server, nullptr, dllPath},
        {server, L"ThreadingModel", L"Apartment"},
        {clsid + L"\\TypeLib", nullptr, GuidText(LIBID_VemraQuorlLib)},
    };
    for (const auto& v : values)
        if (const LSTATUS status = SetValue(v.key, v.name, v.value); status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    return S_OK;
}

} // namespace

STDAPI DllRegisterServer()
{
    return Guarded("DllRegisterServer", nullptr, []() -> HRESULT {
        std::wstring path = simreader::ModulePath();
        if (const HRESULT hr = RegisterClassKeys(path); FAILED(hr))
            return hr;
        CComPtr<ITypeLib> library;
        // REGKIND_NONE only loads the library; registering it is left to the explicit call below.
        HRESULT hr = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
        if (SUCCEEDED(hr))
            hr = ::RegisterTypeLib(library, path.data(), nullptr);
        return FAILED(hr) ? SELFREG_E_TYPELIB : S_OK;
    });
}

STDAPI DllUnregisterServer()
{
    return Guarded("DllUnregisterServer", nullptr, []() -> HRESULT {
        // The status is kept, not returned at once, so that the type library is unregistered even
        // when deleting the keys fails.
        const LSTATUS status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKeyPath().c_str());
        // Type libraries are registered per platform, so the kind follows this build's pointer
        // size: 8 bytes means SYS_WIN64.
        const SYSKIND kind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
        const HRESULT hr = ::UnRegisterTypeLib(LIBID_VemraQuorlLib, 1, 0, LOCALE_NEUTRAL, kind);
        // Keys that are already gone count as removed, so unregistering twice succeeds. A real key
        // failure takes precedence over the type library's result.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return HRESULT_FROM_WIN32(status);
        return FAILED(hr) && hr != TYPE_E_REGISTRYACCESS ? SELFREG_E_TYPELIB : S_OK;
    });
}

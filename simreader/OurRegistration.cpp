#include "simreader/OurRegistration.h"

#include "simreader/Module.h"
#include "simreader/RegistryKeys.h"
#include "classlib/ComPtr.h"
#include "classlib/Handle.h"
#include "VemraQuorl.h"

#include <oleauto.h>

#include <cwchar>
#include <functional>

namespace simreader
{

namespace
{

constexpr wchar_t kClassName[] = L"QuorlCtrl Class";
// The proxy/stub classes RegisterTypeLib names for a dispatch and an Automation interface.
constexpr const wchar_t* kProxyStubs[] = {L"{00020420-0000-0000-C000-000000000046}",
                                          L"{00020424-0000-0000-C000-000000000046}"};
constexpr REGSAM kViews[] = {KEY_WOW64_32KEY, KEY_WOW64_64KEY};
// This DLL's width: its view, and its platform's key below the library's language.
constexpr bool k64Bit = sizeof(void*) == 8;
constexpr REGSAM kOwnView = k64Bit ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
constexpr REGSAM kOtherView = k64Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
constexpr const wchar_t* kOwnPlatform = k64Bit ? L"win64" : L"win32";
constexpr const wchar_t* kOtherPlatform = k64Bit ? L"win32" : L"win64";

std::wstring GuidText(REFGUID guid)
{
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

std::wstring ClassKey()
{
    return L"CLSID\\" + GuidText(CLSID_QuorlCtrl);
}
std::wstring LibraryKey()
{
    return L"TypeLib\\" + GuidText(LIBID_VemraQuorlLib);
}

// The library embedded in this DLL: its version key's name ("1.0") and its interfaces.
struct Library
{
    std::wstring version;
    std::vector<GUID> interfaces;
};

Library EmbeddedLibrary()
{
    Library library;
    CComPtr<ITypeLib> typeLib;
    if (FAILED(::LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &typeLib)))
        return library;
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(typeLib->GetLibAttr(&attr)))
    {
        wchar_t version[16];
        std::swprintf(version, 16, L"%x.%x", attr->wMajorVerNum, attr->wMinorVerNum);
        library.version = version;
        typeLib->ReleaseTLibAttr(attr);
    }
    for (UINT i = 0, n = typeLib->GetTypeInfoCount(); i < n; ++i)
    {
        TYPEKIND kind{};
        CComPtr<ITypeInfo> info;
        if (FAILED(typeLib->GetTypeInfoType(i, &kind)) || (kind != TKIND_DISPATCH && kind != TKIND_INTERFACE) ||
            FAILED(typeLib->GetTypeInfo(i, &info)))
            continue;
        TYPEATTR* typeAttr = nullptr;
        if (SUCCEEDED(info->GetTypeAttr(&typeAttr)))
        {
            library.interfaces.push_back(typeAttr->guid);
            info->ReleaseTypeAttr(typeAttr);
        }
    }
    return library;
}

// Is <value> in the key <path> (relative to the walk's root, "" the root) one of ours?
using ValueIsOurs = std::function<bool(const std::wstring& path, const Value& value)>;
using KeyIsOurs = std::function<bool(const std::wstring& path)>;

// The first key or value below HKCR\<root> in <view> that is not ours; empty when none.
std::wstring ForeignBelow(const std::wstring& root, const std::wstring& path, REGSAM view, const KeyIsOurs& keyIsOurs,
                          const ValueIsOurs& valueIsOurs)
{
    const std::wstring full = path.empty() ? root : root + L"\\" + path;
    const UniqueRegKey key = OpenKey(full, view);
    if (!key)
        return {};
    if (!keyIsOurs(path))
        return full;
    for (const Value& value : Values(key.get()))
        if (!(value.type == REG_SZ || value.type == REG_EXPAND_SZ) || !valueIsOurs(path, value))
            return full + L" (value \"" + value.name + L"\")";
    for (const std::wstring& sub : SubKeys(key.get()))
        if (std::wstring foreign =
                ForeignBelow(root, path.empty() ? sub : path + L"\\" + sub, view, keyIsOurs, valueIsOurs);
            !foreign.empty())
            return foreign;
    return {};
}

std::wstring ForeignInClass(const std::wstring& dll)
{
    const std::vector<RegistryValue> ours = OurClassValues(dll);
    const std::wstring root = ClassKey();
    const auto relative = [&](const std::wstring& key) {
        return key.size() > root.size() ? key.substr(root.size() + 1) : std::wstring();
    };
    const KeyIsOurs keyIsOurs = [&](const std::wstring& path) {
        for (const RegistryValue& v : ours)
            if (SameText(relative(v.key), path))
                return true;
        return false;
    };
    const ValueIsOurs valueIsOurs = [&](const std::wstring& path, const Value& value) {
        for (const RegistryValue& v : ours)
            if (SameText(relative(v.key), path) && SameText(v.name, value.name))
                return v.isPath ? SameFile(value.text, dll) : SameText(value.text, v.data);
        return false;
    };
    // The other view's class is the other width's: its in-process server (another DLL, a
    // threading model of its own) serves only the other width's programs, but a local server,
    // TreatAs or ProgID there would serve ours too.
    const ValueIsOurs otherWidthsValueIsOurs = [&](const std::wstring& path, const Value& value) {
        for (const RegistryValue& v : ours)
            if (SameText(relative(v.key), path) && SameText(v.name, value.name))
                return SameText(path, L"InprocServer32") || SameText(value.text, v.data);
        return false;
    };
    if (std::wstring foreign = ForeignBelow(root, {}, kOwnView, keyIsOurs, valueIsOurs); !foreign.empty())
        return foreign;
    return ForeignBelow(root, {}, kOtherView, keyIsOurs, otherWidthsValueIsOurs);
}

std::wstring ForeignInLibrary(const std::wstring& dll, const Library& library)
{
    const std::wstring version = library.version;
    const std::wstring own = version + L"\\0\\" + kOwnPlatform;
    const std::wstring other = version + L"\\0\\" + kOtherPlatform;
    const KeyIsOurs keyIsOurs = [&](const std::wstring& path) {
        for (const std::wstring& ours :
             {std::wstring(), version, version + L"\\FLAGS", version + L"\\HELPDIR", version + L"\\0", own, other})
            if (SameText(path, ours))
                return true;
        return false;
    };
    // The library's name, flags and help folder, and its path for each width: ours for this
    // DLL's width, the other width's the same library's build for that width (the two
    // registrations share this key).
    const ValueIsOurs valueIsOurs = [&](const std::wstring& path, const Value& value) {
        if (!value.name.empty() || path.empty())
            return false;
        return SameText(path, own) ? SameFile(value.text, dll) : true;
    };
    for (const REGSAM view : kViews)
        if (std::wstring foreign = ForeignBelow(LibraryKey(), {}, view, keyIsOurs, valueIsOurs); !foreign.empty())
            return foreign;
    return {};
}

const auto kAny = [](const std::wstring&) { return true; };

void RemoveInterfaces(const Library& library, REGSAM view)
{
    const std::wstring libId = GuidText(LIBID_VemraQuorlLib);
    for (const GUID& iid : library.interfaces)
    {
        const std::wstring key = L"Interface\\" + GuidText(iid);
        // Only an interface registered for our library: another library's stays whole.
        const UniqueRegKey typeLib = OpenKey(key + L"\\TypeLib", view);
        if (!typeLib)
            continue;
        bool ours = false;
        for (const Value& value : Values(typeLib.get()))
            ours = ours || (value.name.empty() && SameText(value.text, libId));
        if (!ours)
            continue;
        for (const wchar_t* proxy : {L"\\ProxyStubClsid", L"\\ProxyStubClsid32"})
        {
            DeleteValueIf(key + proxy, {}, view, [](const std::wstring& text) {
                for (const wchar_t* stub : kProxyStubs)
                    if (SameText(text, stub))
                        return true;
                return false;
            });
            DeleteKeyIfEmpty(key + proxy, view);
        }
        DeleteValueIf(key + L"\\TypeLib", {}, view, [&](const std::wstring& text) { return SameText(text, libId); });
        DeleteValueIf(key + L"\\TypeLib", L"Version", view,
                      [&](const std::wstring& text) { return SameText(text, library.version); });
        DeleteKeyIfEmpty(key + L"\\TypeLib", view);
        DeleteValueIf(key, {}, view, kAny); // the interface's name
        DeleteKeyIfEmpty(key, view);
    }
}

// The type library's registration naming <dll>, in this DLL's view; what a 64-bit
// registration of the library shares (its flags, help folder, interfaces) stays while that does.
void RemoveLibrary(const std::wstring& dll, const Library& library)
{
    if (library.version.empty())
        return;
    const std::wstring versionKey = LibraryKey() + L"\\" + library.version;
    const std::wstring own = versionKey + L"\\0\\" + kOwnPlatform;
    bool ours = false;
    if (const UniqueRegKey key = OpenKey(own, 0))
        for (const Value& value : Values(key.get()))
            ours = ours || (value.name.empty() && SameFile(value.text, dll));
    if (!ours)
        return;
    DeleteValueIf(own, {}, 0, kAny);
    DeleteKeyIfEmpty(own, 0);
    DeleteKeyIfEmpty(versionKey + L"\\0", 0);
    bool othersRemain = false;
    if (const UniqueRegKey key = OpenKey(versionKey, 0))
        for (const std::wstring& sub : SubKeys(key.get()))
            othersRemain = othersRemain || !(SameText(sub, L"FLAGS") || SameText(sub, L"HELPDIR"));
    RemoveInterfaces(library, kOwnView);
    if (othersRemain)
        return;
    for (const wchar_t* sub : {L"\\FLAGS", L"\\HELPDIR"})
    {
        DeleteValueIf(versionKey + sub, {}, 0, kAny);
        DeleteKeyIfEmpty(versionKey + sub, 0);
    }
    DeleteValueIf(versionKey, {}, 0, kAny);
    DeleteKeyIfEmpty(versionKey, 0);
    DeleteKeyIfEmpty(LibraryKey(), 0);
    // No registration of the library left in the other view either: its interfaces go there too.
    if (!OpenKey(versionKey, kOtherView))
        RemoveInterfaces(library, kOtherView);
}

} // namespace

std::vector<RegistryValue> OurClassValues(const std::wstring& dll)
{
    const std::wstring clsid = ClassKey();
    const std::wstring server = clsid + L"\\InprocServer32";
    return {
        {clsid, {}, kClassName},
        {server, {}, dll, true},
        {server, L"ThreadingModel", L"Apartment"},
        {clsid + L"\\TypeLib", {}, GuidText(LIBID_VemraQuorlLib)},
    };
}

bool SameFile(const std::wstring& a, const std::wstring& b)
{
    const auto canonical = [](const std::wstring& path) {
        std::wstring full(32768, L'\0');
        DWORD size = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (size == 0 || size >= full.size())
            return path;
        full.resize(size);
        std::wstring longPath(32768, L'\0');
        size = ::GetLongPathNameW(full.c_str(), longPath.data(), static_cast<DWORD>(longPath.size()));
        if (size == 0 || size >= longPath.size())
            return full; // no such file: its full path as written
        longPath.resize(size);
        return longPath;
    };
    return SameText(canonical(a), canonical(b));
}

std::wstring ForeignRegistration(const std::wstring& dll)
{
    if (std::wstring foreign = ForeignInClass(dll); !foreign.empty())
        return foreign;
    return ForeignInLibrary(dll, EmbeddedLibrary());
}

HRESULT RemoveOurRegistration(const std::wstring& dll)
{
    const std::vector<RegistryValue> ours = OurClassValues(dll);
    for (const RegistryValue& v : ours)
        DeleteValueIf(v.key, v.name, 0, [&](const std::wstring& text) {
            return v.isPath ? SameFile(text, dll) : SameText(text, v.data);
        });
    const std::wstring clsid = ClassKey();
    for (const std::wstring& key : {clsid + L"\\InprocServer32", clsid + L"\\TypeLib", clsid})
        DeleteKeyIfEmpty(key, 0);
    RemoveLibrary(dll, EmbeddedLibrary());
    return S_OK;
}

} // namespace simreader

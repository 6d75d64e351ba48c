#pragma once
// The COM module of a program that can run as a local COM server: the table of classes it
// serves, its application identifier, its registry script and its type library.
#include <objbase.h>

#include <span>
#include <string>
#include <vector>

struct IRegistrar;

// Whether a program's registration needs its type library: Required fails without one;
// IfPresent registers none for a program that has none (none embedded in the program file
// and no .tlb file beside it), and that is no failure.
enum class TypeLibUse
{
    Required,
    IfPresent
};

// One class that the module serves: how to get its class object and how to write or
// remove its own registry entries.
struct ClassObjectEntry
{
    const CLSID* clsid;
    HRESULT (*getClassObject)(REFIID riid, void** object);
    HRESULT (*updateRegistry)(bool doRegister);
};

class CAtlMfcModule
{
public:
    // A program that serves no class leaves the table empty.
    explicit CAtlMfcModule(const GUID& appId, std::span<const ClassObjectEntry> classObjects = {});
    CAtlMfcModule(const CAtlMfcModule&) = delete;
    CAtlMfcModule& operator=(const CAtlMfcModule&) = delete;
    virtual ~CAtlMfcModule() = default;

    // Makes every class object of the table available to COM (CoRegisterClassObject);
    // stops at the first failure and returns it.
    HRESULT RegisterClassObjects(DWORD context, DWORD flags) noexcept;
    // Takes back what RegisterClassObjects made available.
    HRESULT RevokeClassObjects() noexcept;

    // Runs the registry script held in the program file as resource `id` of type
    // "REGISTRY" through the system's registrar, writing (doRegister) or removing its keys.
    // Fails when the registrar cannot be created.
    HRESULT UpdateRegistryFromResource(UINT id, bool doRegister) noexcept;

    // Writes the registry entries of every class of the table and, if asked, registers the
    // program's type library (the one in the program file, else the .tlb file beside it)
    // under the path it was loaded from, with no help folder.
    HRESULT RegisterServer(bool withTypeLib) noexcept;
    // Removes what RegisterServer wrote; the type library version is read from the library.
    // A version that is not registered has nothing to remove: S_FALSE.
    HRESULT UnregisterServer(bool withTypeLib) noexcept;

    // The program's whole (un)registration: the registry script `scriptId`, then the server
    // with its type library, each step run whatever the one before gave. Returns the first
    // step's failure, else S_OK (S_FALSE when a step had nothing to do).
    HRESULT UpdateRegistration(UINT scriptId, bool doRegister, TypeLibUse typeLib) noexcept;

    // The replacements every registry script of the module gets: "APPID".
    virtual HRESULT AddCommonRGSReplacements(IRegistrar* registrar) noexcept;

    const std::wstring& AppId() const noexcept { return m_appId; }

private:
    HRESULT UpdateServerRegistry(bool doRegister, bool withTypeLib) noexcept;

    std::wstring m_appId; // in braces, as scripts use it
    std::span<const ClassObjectEntry> m_classObjects;
    std::vector<DWORD> m_registeredCookies;
};

// The recorder DLL: its class factory, unloading, and DllInstall, which turns recording on
// (`regsvr32 /n /i:"[redact] <folder>" quorlrec.dll`) and off (`regsvr32 /u /n /i quorlrec.dll`).
#include "recorder/RealComponent.h"
#include "recorder/Recorder.h"
#include "recorder/RecorderClass.h"
#include "recorder/Switch.h"
#include "classlib/Caught.h"
#include "classlib/ComPtr.h"
#include "classlib/ModulePath.h"
#include "comserver/ClassFactory.h"
#include "comserver/ModuleLock.h"

#include <atomic>
#include <cstring>
#include <string>

namespace recorder
{

namespace
{

HINSTANCE g_module = nullptr;
std::atomic<unsigned> g_sessions{0};

// <folder>\quorl-<date>-<time>-<process>-<n>: one name per session, never an existing file.
std::wstring SessionBaseName(const std::wstring& folder)
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    wchar_t name[96] = {};
    ::swprintf(name, std::size(name), L"\\quorl-%04u%02u%02u-%02u%02u%02u-%lu-%u", now.wYear, now.wMonth, now.wDay,
               now.wHour, now.wMinute, now.wSecond, ::GetCurrentProcessId(), ++g_sessions);
    std::wstring base = folder;
    while (!base.empty() && (base.back() == L'\\' || base.back() == L'/'))
        base.pop_back();
    return base + name;
}

uint64_t RandomKey() noexcept
{
    GUID guid{};
    ::CoCreateGuid(&guid);
    uint64_t key = 0;
    static_assert(sizeof guid >= sizeof key);
    std::memcpy(&key, &guid, sizeof key);
    return key ^ (static_cast<uint64_t>(guid.Data4[7]) << 56);
}

HRESULT CreateRecorder(IUnknown* outer, REFIID iid, void** out) noexcept
{
    // An aggregating caller gets the real object as it is: it cannot be wrapped.
    if (outer)
        return CreateRealObject(outer, iid, out);
    CComPtr<IQuorlCtrl> real;
    if (HRESULT hr = CreateRealObject(nullptr, IID_IQuorlCtrl, reinterpret_cast<void**>(&real)); FAILED(hr))
        return hr;
    return Guarded("creating a recorder", nullptr, [&] {
        RecordingOptions options;
        const RecordingSettings settings = ReadRecordingSettings();
        if (!settings.folder.empty())
        {
            const std::wstring base = SessionBaseName(settings.folder);
            options.scriptPath = base + L".scenario";
            options.journalPath = base + L".journal";
            options.redact = settings.redact;
            options.redactionKey = RandomKey();
        }
        return Recorder::Create(real, options, iid, out);
    });
}

comserver::ClassFactory<CreateRecorder> g_factory;

} // namespace

} // namespace recorder

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        recorder::g_module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    return recorder::g_factory.GetClassObject(clsid, recorder::kRecorderClsid, iid, out);
}

STDAPI DllCanUnloadNow()
{
    if (comserver::ModuleInUse())
        return S_FALSE;
    return recorder::ReleaseRealComponent() ? S_OK : S_FALSE;
}

STDAPI DllInstall(BOOL install, PCWSTR command)
{
    if (!install)
        return recorder::TurnRecordingOff();
    return Guarded("DllInstall", nullptr, [&] {
        return recorder::TurnRecordingOn(ModuleFilePath(recorder::g_module), command ? command : L"");
    });
}

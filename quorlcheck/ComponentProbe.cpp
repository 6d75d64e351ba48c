// Whether there is a component to check: the probing worker and the front's side of it.
#include "quorlcheck/ComponentProbe.h"

#include <unknwn.h>

#include "VemraQuorl.h"
#include "classlib/ClassesRoot.h"
#include "classlib/ComPtr.h"
#include "classlib/ModulePath.h"
#include "quorlcheck/Channel.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/SystemError.h"
#include "quorlcheck/WorkerLaunch.h"

namespace quorlcheck
{
namespace
{

using Problem = std::optional<SetupProblem>;

constexpr char kRegisterRemedy[] =
    "install the reader's software, or register the simulated reader (see START-HERE.txt)";
constexpr char kReregisterRemedy[] =
    "reinstall the reader's software, or register the simulated reader again (see START-HERE.txt)";

// The DLL looked at, and how the lines name it.
struct Target
{
    std::wstring path; // full
    std::string name;  // "D:\x.dll", or "QuorlCtrl's registered DLL D:\x.dll"
    bool registered;   // the registered class's, not --dll's
};

// A problem of the target's: the cause after its name; the remedy for --dll, or for a
// registered DLL (the reader's installation) when that one differs.
Problem Make(const Target& target, const std::string& cause, const char* remedy, const char* registeredRemedy = nullptr)
{
    return SetupProblem{target.name + ' ' + cause, target.registered && registeredRemedy ? registeredRemedy : remedy};
}

constexpr char kGiveTheDll[] = "give --dll the path of the reader's QuorlCtrl DLL";

// What the file itself says, from its headers, without loading it.
Problem FileProblem(const Target& target)
{
    const DWORD attributes = ::GetFileAttributesW(target.path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
            error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH)
            return Make(target, "does not exist", kGiveTheDll, kReregisterRemedy);
        return Make(target, "cannot be read: " + SystemErrorText(error), "give this account read access to it");
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Make(target, "is a folder, not a DLL", kGiveTheDll, kReregisterRemedy);
    const UniqueFileHandle file(::CreateFileW(target.path.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return Make(target, "cannot be read: " + SystemErrorText(::GetLastError()),
                    "give this account read access to it");
    const auto read = [&](LONG at, void* into, DWORD size) {
        DWORD got = 0;
        return ::SetFilePointer(file.get(), at, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
               ::ReadFile(file.get(), into, size, &got, nullptr) && got == size;
    };
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    if (!read(0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0 ||
        !read(dos.e_lfanew, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE ||
        !read(dos.e_lfanew + static_cast<LONG>(sizeof signature), &header, sizeof header))
        return Make(target, "is not a DLL", kGiveTheDll, kReregisterRemedy);
    switch (header.Machine)
    {
    case IMAGE_FILE_MACHINE_I386:
        break;
    case IMAGE_FILE_MACHINE_AMD64:
    case IMAGE_FILE_MACHINE_ARM64:
    case IMAGE_FILE_MACHINE_IA64:
        return Make(target, "is a 64-bit DLL: this checker and both programs are 32-bit",
                    "give --dll the reader's 32-bit DLL (the one both programs load)",
                    "register the reader's 32-bit DLL (its installer for 32-bit programs does)");
    default:
        return Make(
            target,
            Printf("is built for another processor (machine 0x%04X): this checker and both programs are 32-bit x86",
                   header.Machine),
            "give --dll the reader's 32-bit x86 DLL", kReregisterRemedy);
    }
    if (!(header.Characteristics & IMAGE_FILE_DLL))
        return Make(target, "is a program, not a DLL", kGiveTheDll, kReregisterRemedy);
    return std::nullopt;
}

// Why LoadLibrary refused the file, which exists and is a 32-bit DLL.
Problem LoadProblem(const Target& target, DWORD error)
{
    switch (error)
    {
    case ERROR_MOD_NOT_FOUND:
        return Make(target, "cannot be loaded: a DLL it needs is missing (error 126)",
                    "install what the reader's software installs with it, or put the DLLs it needs beside it");
    case ERROR_PROC_NOT_FOUND:
        return Make(target, "cannot be loaded: a DLL it needs lacks a function it imports (error 127)",
                    "install the versions of its DLLs that come with the reader's software");
    case ERROR_DLL_INIT_FAILED:
        return Make(target, "cannot be loaded: its initialisation (DllMain) failed (error 1114)",
                    "see the reader's software's instructions: the component refuses to start on this machine");
    case ERROR_ACCESS_DENIED:
        return Make(target, "cannot be read: " + SystemErrorText(error), "give this account read access to it");
    default:
        return Make(target, "cannot be loaded: " + SystemErrorText(error),
                    "check that it is the reader's 32-bit DLL and that what it needs is installed");
    }
}

// Loads the target and asks it for QuorlCtrl's class factory, as CoCreateInstance would.
Problem ClassProblem(const Target& target)
{
    if (Problem problem = FileProblem(target))
        return problem;
    const HMODULE module = LoadComponentModule(target.path);
    if (!module)
        return LoadProblem(target, ::GetLastError());
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    const auto getClassObject =
        reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(::GetProcAddress(module, "DllGetClassObject")));
    if (!getClassObject)
        return Make(target, "is not a COM server: it exports no DllGetClassObject", kGiveTheDll, kReregisterRemedy);
    CComPtr<IClassFactory> factory;
    const HRESULT hr = getClassObject(CLSID_QuorlCtrl, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    const std::string giveTheClass =
        "give --dll the DLL that implements QuorlCtrl " + Utf8(classlib::GuidText(CLSID_QuorlCtrl));
    if (hr == CLASS_E_CLASSNOTAVAILABLE)
        return Make(target, "has no QuorlCtrl class: DllGetClassObject answered 0x80040111 (class not available)",
                    giveTheClass.c_str(),
                    "reinstall the reader's software: QuorlCtrl is registered to a DLL that does not implement it");
    return std::nullopt; // any other answer is the component's, for identity.class to judge
}

std::wstring FullPath(const std::wstring& path)
{
    const std::wstring full = FullPathName(path);
    return full.empty() ? path : full;
}

// A registered server named without a folder is found as LoadLibrary finds it.
std::wstring SearchedPath(const std::wstring& name)
{
    if (name.find_first_of(L"\\/") != std::wstring::npos)
        return FullPath(name);
    // Asked for its length first (a path may be longer than MAX_PATH).
    const DWORD needed = ::SearchPathW(nullptr, name.c_str(), nullptr, 0, nullptr, nullptr);
    std::wstring found(needed, L'\0');
    const DWORD size = needed ? ::SearchPathW(nullptr, name.c_str(), nullptr, needed, found.data(), nullptr) : 0;
    return size == 0 || size >= needed ? name : found.substr(0, size);
}

Problem FindProblem(const Options& options)
{
    if (!options.dll.empty())
        return ClassProblem({FullPath(options.dll), Utf8(options.dll), false});
    const std::wstring registered = RegisteredServerValue(nullptr);
    if (registered.empty())
        return SetupProblem{"QuorlCtrl is not registered", kRegisterRemedy};
    // The programs' own way first: it follows the class's registration wherever it leads.
    CComPtr<IClassFactory> factory;
    const HRESULT hr = ::CoGetClassObject(CLSID_QuorlCtrl, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                          reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(hr))
        return std::nullopt;
    if (hr == REGDB_E_CLASSNOTREG)
        return SetupProblem{"QuorlCtrl is not registered", kRegisterRemedy};
    return ClassProblem({SearchedPath(registered), "QuorlCtrl's registered DLL " + Utf8(registered), true});
}

// The probe's last words when the component crashes it: a crash line, as a worker's.
HANDLE g_pipe = nullptr;

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info)
{
    const DWORD code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
    Channel::SendCrash(g_pipe, code);
    ::TerminateProcess(::GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

HMODULE LoadComponentModule(const std::wstring& path)
{
    return ::LoadLibraryExW(FullPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

int RunProbe(const Options& options)
{
    // A missing DLL or a crash is told on the pipe, never in a dialog of the system's.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    g_pipe = options.pipe;
    ::SetUnhandledExceptionFilter(ReportCrash);
    Channel channel(options.pipe);
    // Said first, so that the front can tell a worker that did not start from a component that ended it.
    channel.Send(wire::Tag::About, {"DllGetClassObject"});
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Problem problem = FindProblem(options);
    if (problem)
        channel.Send(wire::Tag::SetupFailed, {problem->cause + '\n' + problem->remedy});
    else
        channel.Send(wire::Tag::Done, {});
    // The class factory is released, the DLL stays loaded: the process ends now.
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return problem ? kExitCannotCheck : kExitPassed;
}

std::optional<SetupProblem> ProbeComponent(const Options& options)
{
    const LaunchedWorker worker = LaunchWorker(options, 0, WorkerRole::Probe);
    constexpr char kMayStart[] = "let this account start quorlcheck.exe from itself (a security policy, an antivirus "
                                 "program or a job's process limit can forbid it)";
    if (!worker)
        return SetupProblem{worker.failure, kMayStart};
    // Read as it comes (a long line must not wait for the worker's end), until the worker has
    // ended and everything it said is read.
    const ULONGLONG deadline =
        ::GetTickCount64() + static_cast<ULONGLONG>((kWorkerStartSeconds + options.timeoutSeconds) * 1000);
    std::string said;
    for (bool ended = false;;)
    {
        DWORD available = 0;
        if (::PeekNamedPipe(worker.read.get(), nullptr, 0, nullptr, &available, nullptr) && available > 0)
        {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (::ReadFile(worker.read.get(), chunk.data(), available, &got, nullptr))
                said.append(chunk, 0, got);
            continue;
        }
        if (ended)
            break;
        ended = ::WaitForSingleObject(worker.process.get(), 20) == WAIT_OBJECT_0;
        if (!ended && ::GetTickCount64() > deadline)
        {
            // Hung in the component's loading: the check's first step finds that too, and fails it.
            ::TerminateProcess(worker.process.get(), 1);
            return std::nullopt;
        }
    }
    if (said.empty())
    {
        DWORD code = 0;
        ::GetExitCodeProcess(worker.process.get(), &code);
        return SetupProblem{Printf("the worker process ended before it began (exit code %s)", Hex32(code).c_str()),
                            kMayStart};
    }
    for (std::size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1)
    {
        const auto message = wire::Decode(std::string_view(said).substr(at, end - at));
        if (!message || message->tag != wire::Tag::SetupFailed)
            continue;
        const std::string& text = message->fields[0];
        const std::size_t split = text.find('\n');
        return SetupProblem{text.substr(0, split), split == std::string::npos ? std::string() : text.substr(split + 1)};
    }
    return std::nullopt; // loaded, or ended by the component: the check judges that
}

} // namespace quorlcheck

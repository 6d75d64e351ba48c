// Starting a worker process.
#include "quorlcheck/WorkerLaunch.h"

#include <memory>
#include <vector>

#include "classlib/ModulePath.h"
#include "quorlcheck/SystemError.h"

namespace quorlcheck
{
namespace
{

// A job that ends every process in it when its last handle closes: the front holds the only
// one, so the worker ends when the front does, a crash and TerminateProcess included.
UniqueKernelHandle EndingJob()
{
    UniqueKernelHandle job(::CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job && !::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
        job.reset();
    return job;
}

// The attribute list that names the only handles a child inherits.
class InheritedHandles
{
public:
    explicit InheritedHandles(std::vector<HANDLE> handles) : m_handles(std::move(handles))
    {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        m_buffer = std::make_unique<unsigned char[]>(size);
        const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_buffer.get());
        if (!::InitializeProcThreadAttributeList(list, 1, 0, &size))
            return;
        m_list = list;
        if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_handles.data(),
                                         m_handles.size() * sizeof(HANDLE), nullptr, nullptr))
            m_error = ::GetLastError();
    }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;
    ~InheritedHandles()
    {
        if (m_list)
            ::DeleteProcThreadAttributeList(m_list);
    }

    // The list, or null when it could not be made (the error in Error()).
    LPPROC_THREAD_ATTRIBUTE_LIST List() const noexcept { return m_error == 0 ? m_list : nullptr; }
    DWORD Error() const noexcept { return m_list ? m_error : ERROR_NOT_ENOUGH_MEMORY; }

private:
    std::vector<HANDLE> m_handles; // the list points into it
    std::unique_ptr<unsigned char[]> m_buffer;
    LPPROC_THREAD_ATTRIBUTE_LIST m_list = nullptr;
    DWORD m_error = 0;
};

// An inheritable copy of a standard handle of the front's, or none when it has none.
UniqueKernelHandle InheritableCopy(DWORD which)
{
    const HANDLE own = ::GetStdHandle(which);
    HANDLE copy = nullptr;
    if (own && own != INVALID_HANDLE_VALUE &&
        !::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        copy = nullptr;
    return UniqueKernelHandle(copy);
}

} // namespace

LaunchedWorker LaunchWorker(const Options& options, std::size_t firstStep, WorkerRole role)
{
    LaunchedWorker worker;
    const auto failed = [&](const char* what, DWORD error) {
        worker.failure = std::string(what) + ": " + SystemErrorText(error);
        return std::move(worker);
    };
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readRaw = nullptr;
    HANDLE writeRaw = nullptr;
    if (!::CreatePipe(&readRaw, &writeRaw, &inherit, 1 << 16))
        return failed("no pipe to the worker process could be made", ::GetLastError());
    worker.read.reset(readRaw);
    const UniqueKernelHandle write(writeRaw); // closed here once the worker has its copy: the pipe breaks when it ends
    ::SetHandleInformation(readRaw, HANDLE_FLAG_INHERIT, 0);

    const std::wstring self = ProgramPath();
    if (self.empty())
        return failed("the checker's own path cannot be read", ::GetLastError());
    std::wstring line = L"\"" + self + L"\" " + WorkerArguments(options, write.get(), static_cast<int>(firstStep));
    if (role == WorkerRole::Probe)
        line += L" --probe";

    // An interactive worker prompts on the front's console and reads the skip key there: it
    // gets the standard handles too. Any other worker gets none.
    UniqueKernelHandle standard[3];
    std::vector<HANDLE> handles{write.get()};
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    if (options.interactive)
    {
        const DWORD which[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        for (int i = 0; i < 3; ++i)
            if ((standard[i] = InheritableCopy(which[i])))
                handles.push_back(standard[i].get());
        startup.StartupInfo.hStdInput = standard[0].get();
        startup.StartupInfo.hStdOutput = standard[1].get();
        startup.StartupInfo.hStdError = standard[2].get();
    }
    const InheritedHandles inherited(std::move(handles));
    if (!inherited.List())
        return failed("the handles the worker process may inherit cannot be named", inherited.Error());
    startup.lpAttributeList = inherited.List();

    // Suspended until it is in its job, so that it cannot start anything that escapes it.
    // Only an operator's check shares the console with the worker (its prompts, the skip key).
    const DWORD flags = CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | (options.interactive ? 0 : CREATE_NO_WINDOW);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                          &startup.StartupInfo, &process))
        return failed("the worker process could not be started", ::GetLastError());
    worker.process.reset(process.hProcess);
    const UniqueKernelHandle thread(process.hThread);
    // A front in a job that allows no job inside it: the worker still ends at its next line
    // after the front has gone (Channel::kFrontGone), though not while it hangs.
    worker.job = EndingJob();
    if (worker.job && !::AssignProcessToJobObject(worker.job.get(), worker.process.get()))
        worker.job.reset();
    ::ResumeThread(thread.get());
    return worker;
}

} // namespace quorlcheck

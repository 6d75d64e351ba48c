// quorlcheck's own problems and the machine's, told as such and never as the component's:
// no component to check (not registered, a --dll that is missing, 64-bit, no DLL, no COM
// server, without QuorlCtrl, missing a DLL it needs), a report folder that cannot be written
// and a worker that cannot start each stop the check before any step, with exit code 3 and
// two lines on standard error, the cause and what to do. Nested new report folders are
// made whole. --version. The worker holds none of the front's handles but its pipe, and
// ends when the front does.
#include "tests/quorlcheck/CheckRun.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "classlib/Handle.h"
#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/I386Route.h"
#include "tests/harness/TempFile.h"
#include "tests/harness/Text.h"

namespace quorlcheck_test
{
namespace
{

constexpr DWORD kExitUsage = 2;
constexpr DWORD kExitCannotCheck = 3;
const std::wstring kTimeout = L"--timeout " + std::to_wstring(harness::For32BitCode(3000) / 1000);

constexpr char kRegisterRemedy[] =
    "install the reader's software, or register the simulated reader (see START-HERE.txt)";
constexpr char kGiveTheDll[] = "give --dll the path of the reader's QuorlCtrl DLL";

std::string Utf8(const std::wstring& text)
{
    return harness::WideToUtf8(text);
}

std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

// The two lines a problem that keeps the check from running prints.
std::string ProblemLines(const std::string& cause, const std::string& remedy)
{
    return "quorlcheck cannot check: " + cause + "\nwhat to do: " + remedy + "\n";
}

// The check stopped before its first step: exit code 3, the problem's two lines on standard
// error, nothing on standard output, nothing created.
void ExpectRefused(const CheckRun& run, const std::string& cause, const std::string& remedy)
{
    EXPECT_EQ(run.exitCode, kExitCannotCheck) << run.output;
    EXPECT_EQ(run.standardError, ProblemLines(cause, remedy));
    EXPECT_EQ(run.standardOutput, "") << "no step reported";
    EXPECT_EQ(run.journal, std::vector<std::string>{}) << "no object created";
}

// The 32-bit simulated reader with one of the DLLs it imports renamed to one that no machine
// has: a DLL that exists, is 32-bit and cannot be loaded.
class ReaderMissingADll
{
public:
    ReaderMissingADll() : m_path(m_file.Path() + L".dll")
    {
        auto bytes = harness::ReadFileBytes(harness::WindowsPath(QUORL_SIMREADER_DLL));
        if (!bytes)
            throw harness::HarnessError("cannot read the simulated reader");
        // The import's name as the linker writes it; the same length keeps the file whole.
        const std::string imported = "OLEAUT32.dll";
        const std::size_t at = bytes->find(imported);
        if (at == std::string::npos)
            throw harness::HarnessError("the simulated reader imports no " + imported);
        bytes->replace(at, imported.size(), "QUORLNO1.dll");
        harness::WriteFileBytes(m_path, *bytes);
    }
    ~ReaderMissingADll() { harness::RemoveFile(m_path); }
    const std::wstring& Path() const noexcept { return m_path; }

private:
    harness::TempFile m_file{L"qmd"};
    std::wstring m_path;
};

TEST(QuorlcheckSetupTest, AComponentThatCannotBeCheckedStopsTheCheckWithWhatToDo)
{
    harness::TempFile text(L"qtx");
    text.Write("not a DLL\n");
    const ReaderMissingADll missingADll;
    const std::wstring sixtyFourBit = harness::WindowsPath(QUORL_SIMREADER64_DLL);
    const std::wstring recorder = harness::WindowsPath(QUORL_RECORDER_DLL);
    const std::wstring versionDll = L"C:\\windows\\syswow64\\version.dll";
    struct Case
    {
        std::wstring dll;
        std::string cause;
        std::string remedy;
    };
    const Case cases[] = {
        {L"C:\\no\\such\\reader.dll", "C:\\no\\such\\reader.dll does not exist", kGiveTheDll},
        {sixtyFourBit, Utf8(sixtyFourBit) + " is a 64-bit DLL: this checker and both programs are 32-bit",
         "give --dll the reader's 32-bit DLL (the one both programs load)"},
        {text.Path(), Utf8(text.Path()) + " is not a DLL", kGiveTheDll},
        {CheckerPath(), Utf8(CheckerPath()) + " is a program, not a DLL", kGiveTheDll},
        {missingADll.Path(), Utf8(missingADll.Path()) + " cannot be loaded: a DLL it needs is missing (error 126)",
         "install what the reader's software installs with it, or put the DLLs it needs beside it"},
        {versionDll, Utf8(versionDll) + " is not a COM server: it exports no DllGetClassObject", kGiveTheDll},
        // A COM server of a class of its own (the recorder's), not of QuorlCtrl.
        {recorder,
         Utf8(recorder) + " has no QuorlCtrl class: DllGetClassObject answered 0x80040111 (class not available)",
         "give --dll the DLL that implements QuorlCtrl {AD270EF3-E9EF-4928-BA2A-53205B9B5211}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.dll));
        ExpectRefused(RunChecker(kCleanReader, kTimeout + L" --dll " + Quoted(c.dll)), c.cause, c.remedy);
    }
}

// The registered class's server value, replaced (or removed) for one test and put back.
class RegisteredServer
{
public:
    explicit RegisteredServer(const wchar_t* replacement)
    {
        const LSTATUS opened =
            ::RegOpenKeyExW(HKEY_CLASSES_ROOT, kKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_WOW64_32KEY, &m_key);
        DWORD size = sizeof m_value;
        if (opened != ERROR_SUCCESS || ::RegQueryValueExW(m_key, nullptr, nullptr, &m_type,
                                                          reinterpret_cast<BYTE*>(m_value), &size) != ERROR_SUCCESS)
            throw harness::HarnessError("the simulated reader is not registered");
        m_size = size;
        const LSTATUS changed =
            replacement ? ::RegSetValueExW(m_key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(replacement),
                                           static_cast<DWORD>((wcslen(replacement) + 1) * sizeof(wchar_t)))
                        : ::RegDeleteValueW(m_key, nullptr);
        if (changed != ERROR_SUCCESS)
        {
            Restore();
            throw harness::HarnessError("cannot change the registered server");
        }
    }
    RegisteredServer(const RegisteredServer&) = delete;
    RegisteredServer& operator=(const RegisteredServer&) = delete;
    ~RegisteredServer() { Restore(); }

private:
    static constexpr const wchar_t* kKey = L"CLSID\\{AD270EF3-E9EF-4928-BA2A-53205B9B5211}\\InprocServer32";

    void Restore() noexcept
    {
        ::RegSetValueExW(m_key, nullptr, 0, m_type, reinterpret_cast<const BYTE*>(m_value), m_size);
        ::RegCloseKey(m_key);
    }

    HKEY m_key = nullptr;
    DWORD m_type = REG_SZ;
    wchar_t m_value[MAX_PATH * 2] = {};
    DWORD m_size = 0;
};

TEST(QuorlcheckSetupTest, NoRegisteredComponentStopsTheCheckWithWhatToDo)
{
    {
        const RegisteredServer none(nullptr);
        ExpectRefused(RunChecker(kCleanReader, kTimeout), "QuorlCtrl is not registered", kRegisterRemedy);
    }
    {
        const RegisteredServer gone(L"C:\\no\\such\\simreader.dll");
        ExpectRefused(RunChecker(kCleanReader, kTimeout),
                      "QuorlCtrl's registered DLL C:\\no\\such\\simreader.dll does not exist",
                      "reinstall the reader's software, or register the simulated reader again (see START-HERE.txt)");
    }
}

TEST(QuorlcheckSetupTest, AReportFolderThatCannotBeWrittenStopsTheCheckWithWhatToDo)
{
    // A file where a folder would have to be: no account may make a folder there. (The
    // words for it are the C library's.)
    harness::TempFile file(L"qfl");
    const std::string kNotAFolder = "Not a directory";
    const std::string name = Utf8(file.Path());
    struct Case
    {
        std::wstring arguments;
        std::string cause;
        std::string remedy;
    };
    const Case cases[] = {
        {L"--junit " + Quoted(file.Path() + L"\\reports\\junit.xml"),
         "the JUnit file cannot be written: cannot create the folder " + name + "\\reports: " + kNotAFolder,
         "give --junit a file in a folder this account can write"},
        {L"--html " + Quoted(file.Path()),
         "the HTML report's folder cannot be written: cannot create the folder " + name + ": " + kNotAFolder,
         "give --html a folder this account can write"},
        {L"--images " + Quoted(file.Path() + L"\\images"),
         "the images' folder cannot be written: cannot create the folder " + name + "\\images: " + kNotAFolder,
         "give --images a folder this account can write"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.arguments));
        ExpectRefused(RunChecker(kCleanReader, kTimeout + L" " + c.arguments), c.cause, c.remedy);
    }
}

TEST(QuorlcheckSetupTest, ANestedNewHtmlFolderIsMadeWholeWithItsImages)
{
    harness::TempFile base(L"qnh");
    const std::filesystem::path root = base.Path() + L".d";
    const std::filesystem::path html = root / L"a" / L"b" / L"report";
    const CheckRun run = RunChecker(kCleanReader, kTimeout + L" --html " + Quoted(html.wstring()));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.With("DEVIATION"), std::set<std::string>{}) << run.output;
    EXPECT_EQ(run.standardError, "");
    EXPECT_TRUE(harness::FileExists((html / L"index.html").wstring()));
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(harness::FileExists((html / L"images" / (L"3-" + std::to_wstring(n) + L".bmp")).wstring())) << n;
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The checker's program file gone from where it was started (replaced by an update, its share
// gone) once the checker runs: its worker, the same program, cannot start.
TEST(QuorlcheckSetupTest, AWorkerThatCannotStartStopsTheCheckWithWhatToDo)
{
    harness::TempFile base(L"qcp");
    const std::wstring copy = base.Path() + L".exe";
    const std::wstring away = copy + L".moved";
    ASSERT_TRUE(::CopyFileW(CheckerPath().c_str(), copy.c_str(), FALSE));
    CheckRun run;
    {
        RunningChecker checker(kCleanReader, kTimeout, copy, [&] {
            if (!::MoveFileW(copy.c_str(), away.c_str()))
                throw harness::HarnessError("cannot move the checker's copy away while it waits to run");
        });
        run = checker.Finish();
    }
    harness::RemoveFile(away);
    EXPECT_EQ(run.exitCode, kExitCannotCheck) << run.output;
    EXPECT_EQ(run.standardOutput, "") << "no step reported";
    EXPECT_EQ(run.journal, std::vector<std::string>{});
    // The system's words for a missing file are the machine's language's.
    const std::string cause = "quorlcheck cannot check: the worker process could not be started: ";
    const std::string remedy = "what to do: let this account start quorlcheck.exe from itself (a security policy, an "
                               "antivirus program or a job's process limit can forbid it)\n";
    EXPECT_EQ(run.standardError.rfind(cause, 0), 0u) << run.standardError;
    EXPECT_NE(run.standardError.find(" (error 2)\n" + remedy), std::string::npos) << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 2) << run.standardError;
}

TEST(QuorlcheckSetupTest, VersionAndUsageErrors)
{
    const CheckRun version = RunChecker(kCleanReader, L"--version");
    EXPECT_EQ(version.exitCode, 0u);
    EXPECT_EQ(version.standardOutput, "quorlcheck " QUORL_PROJECT_VERSION "\n");
    EXPECT_EQ(version.standardError, "");
    // A wrong command line: the reason and the usage, on standard error only.
    const CheckRun wrong = RunChecker(kCleanReader, L"--timeout 0");
    EXPECT_EQ(wrong.exitCode, kExitUsage);
    EXPECT_EQ(wrong.standardOutput, "");
    EXPECT_EQ(
        wrong.standardError.rfind("quorlcheck: --timeout needs whole seconds from 1 to 3600\n\nquorlcheck: checks", 0),
        0u)
        << wrong.standardError;
    EXPECT_EQ(version.journal, std::vector<std::string>{});
}

// The check's worker, once it hangs in EnumDevices (enumeration.count, after the five
// identity steps): a child of the checker's.
DWORD HungWorker(const RunningChecker& checker)
{
    for (int tries = 0; checker.OutputSoFar().find("] identity.connection_point: ") == std::string::npos; ++tries)
    {
        if (tries > 1200 || ::WaitForSingleObject(checker.Process(), 0) == WAIT_OBJECT_0)
            throw harness::HarnessError("the check did not reach enumeration.count:\n" + checker.OutputSoFar());
        ::Sleep(50);
    }
    ::Sleep(harness::For32BitCode(500)); // from its last line to the hang
    const UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    // Wine's console host may be a child of the checker's too.
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry))
        if (entry.th32ParentProcessID == checker.ProcessId() && _wcsicmp(entry.szExeFile, L"quorlcheck.exe") == 0)
            return entry.th32ProcessID;
    throw harness::HarnessError("the checker has no worker process");
}

constexpr std::string_view kHangInEnumeration = "hang EnumDevices 600000\n";
const std::wstring kLongTimeout = L"--timeout 120";

// Whether `value`, a handle of this process's inherited by the process `id`, stands there for
// the same event: signalled through that process's copy, it is signalled here.
bool HoldsTheSameEvent(DWORD id, HANDLE value, HANDLE event)
{
    const UniqueKernelHandle process(::OpenProcess(PROCESS_DUP_HANDLE, FALSE, id));
    HANDLE copy = nullptr;
    if (!process ||
        !::DuplicateHandle(process.get(), value, ::GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return false;
    const UniqueKernelHandle owned(copy);
    ::ResetEvent(event);
    const bool same = ::SetEvent(owned.get()) && ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
    ::ResetEvent(event);
    return same;
}

TEST(QuorlcheckSetupTest, TheWorkerInheritsNoHandleOfTheFrontsButItsPipe)
{
    // A handle the checker inherits from whoever starts it (a CI runner's pipe, say).
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const UniqueKernelHandle event(::CreateEventW(&inherit, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    RunningChecker checker(std::string(kCleanReader) + std::string(kHangInEnumeration), kLongTimeout);
    const DWORD worker = HungWorker(checker);
    EXPECT_TRUE(HoldsTheSameEvent(checker.ProcessId(), event.get(), event.get())) << "the front inherits it";
    EXPECT_FALSE(HoldsTheSameEvent(worker, event.get(), event.get())) << "the worker must not";
}

TEST(QuorlcheckSetupTest, AWorkerHungInTheComponentEndsWithTheFront)
{
    RunningChecker checker(std::string(kCleanReader) + std::string(kHangInEnumeration), kLongTimeout);
    const UniqueKernelHandle worker(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, HungWorker(checker)));
    ASSERT_TRUE(worker);
    ::TerminateProcess(checker.Process(), 1);
    const DWORD ended = ::WaitForSingleObject(worker.get(), 10000);
    EXPECT_EQ(ended, WAIT_OBJECT_0) << "the worker outlived the front";
    if (ended != WAIT_OBJECT_0)
        ::TerminateProcess(worker.get(), 1);
}

} // namespace
} // namespace quorlcheck_test

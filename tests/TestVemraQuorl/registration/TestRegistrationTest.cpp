// TestVemraQuorl's self-registration switches, run in this Wine prefix: what they write to
// and remove from the registry, and that they end the program without a window; the
// command lines that start the dialog instead, and the starts by COM that end by themselves.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <string>

#include "classlib/Handle.h"
#include "classlib/Registrar.h"
#include "tests/harness/BrokenScriptCopy.h"
#include "tests/harness/Files.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Text.h"
#include "tests/harness/Unattended.h"
#include "tests/harness/Windows.h"

namespace
{
using harness::ReadRegistryString;
using harness::RegistryKeyExists;

const std::wstring kAppId = L"{CC0AD8DB-636D-4493-BE2A-AAC03162619C}";
const std::wstring kAppIdKey = L"AppID\\" + kAppId;
const std::wstring kExeKey = L"AppID\\TestVemraQuorl.EXE";
const std::wstring kBesideLibKey = L"TypeLib\\{3E5B7A10-6C2D-4F8E-9A41-7D0C2B5E9F13}";

std::wstring TestExe()
{
    return harness::WindowsPath(TESTVEMRAQUORL_EXE);
}

// The registry as the program under test sees it, and where it registers a type library:
// it may be a 32-bit program, while this test is a 64-bit one.
REGSAM View()
{
    static const REGSAM view = harness::RegistryViewOf(TestExe());
    return view;
}
const std::wstring kBesideLibPathKey = kBesideLibKey + L"\\1.0\\0\\" + harness::TypeLibPlatformOf(TestExe());

// A folder of the temporary folder whose name holds '-', with a copy of the program (and,
// if asked, a type library beside it), removed again with the object.
class ProgramCopy
{
public:
    explicit ProgramCopy(bool withTypeLib)
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"vq-reg-copy-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        m_exe = m_folder + L"\\TestVemraQuorl.exe";
        if (!::CopyFileW(TestExe().c_str(), m_exe.c_str(), FALSE))
            throw std::runtime_error("cannot copy the program");
        if (withTypeLib)
        {
            m_tlb = m_folder + L"\\TestVemraQuorl.tlb";
            // The library made for the program's platform, under which it registers.
            const char* tlb = harness::ProgramBits(TestExe()) == 32 ? BESIDE_TLB_WIN32 : BESIDE_TLB_WIN64;
            if (!::CopyFileW(harness::WindowsPath(tlb).c_str(), m_tlb.c_str(), FALSE))
                throw std::runtime_error("cannot copy the type library");
        }
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;
    ~ProgramCopy()
    {
        ::DeleteFileW(m_exe.c_str());
        if (!m_tlb.empty())
            ::DeleteFileW(m_tlb.c_str());
        ::RemoveDirectoryW(m_folder.c_str());
    }
    const std::wstring& Exe() const noexcept { return m_exe; }
    const std::wstring& TypeLib() const noexcept { return m_tlb; }

private:
    std::wstring m_folder, m_exe, m_tlb;
};

class TestRegistration : public testing::Test
{
protected:
    void SetUp() override { RemoveEntries(); }
    void TearDown() override { RemoveEntries(); }

    // Starts from a registry without any of the program's entries.
    static void RemoveEntries()
    {
        for (const std::wstring* key : {&kAppIdKey, &kExeKey, &kBesideLibKey})
            harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, *key, View());
        ASSERT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        ASSERT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
    }

    // Runs the program with these arguments and expects it to end by itself without ever
    // showing a window, with exit code 0 (every step done).
    static void RunToEnd(const std::wstring& arguments, const std::wstring& exe = TestExe(), DWORD timeoutMs = 30000)
    {
        EXPECT_EQ(RunSilently(arguments, exe, timeoutMs), 0u);
    }
    // The same, for a run whose registration fails: a non-zero exit code says so.
    static void RunToFailure(const std::wstring& arguments, const std::wstring& exe = TestExe())
    {
        const DWORD exitCode = RunSilently(arguments, exe, 30000);
        EXPECT_NE(exitCode, 0u);
        EXPECT_NE(exitCode, static_cast<DWORD>(STILL_ACTIVE));
    }
    static DWORD RunSilently(const std::wstring& arguments, const std::wstring& exe, DWORD timeoutMs)
    {
        SCOPED_TRACE(harness::WideToUtf8(arguments));
        const harness::UnattendedOutcome outcome = harness::RunUnattended(exe, arguments, timeoutMs);
        EXPECT_TRUE(outcome.ended) << "the program did not end";
        EXPECT_FALSE(outcome.windowSeen) << "the program showed a window";
        return outcome.exitCode;
    }

    static void ExpectRegistered()
    {
        EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, kAppIdKey, nullptr, View()), L"TestVemraQuorl");
        EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, kExeKey, L"AppID", View()), kAppId);
    }

    static void ExpectUnregistered()
    {
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, L"AppID", View())) << "AppID is never removed";
    }
};

TEST_F(TestRegistration, SwitchesInAnyCaseWriteAndRemoveTheTwoAppIdKeys)
{
    const std::pair<const wchar_t*, const wchar_t*> pairs[] = {
        {L"/RegServer", L"-unregserver"}, {L"-REGSERVER", L"/UnregServer"}, {L"/regserver", L"-UNREGSERVER"}};
    for (const auto& [registration, unregistration] : pairs)
    {
        RunToEnd(registration);
        ExpectRegistered();
        // Only those two: the key of the AppID holds no more than its name.
        EXPECT_FALSE(ReadRegistryString(HKEY_CLASSES_ROOT, kAppIdKey, L"AppID", View()));
        RunToEnd(unregistration);
        ExpectUnregistered();
    }
}

TEST_F(TestRegistration, UnregisteringWithNothingRegisteredEndsQuietly)
{
    RunToEnd(L"-UnregServer");
    ExpectUnregistered();
}

TEST_F(TestRegistration, ASwitchThatIsNotTheLastThingStartsTheDialog)
{
    for (const wchar_t* arguments : {L"/RegServer ", L"/RegServer now", L"-UnregServer x", L"RegServer", L"/Register"})
    {
        SCOPED_TRACE(harness::WideToUtf8(arguments));
        harness::ProgramUnderTest program(TestExe(), {}, arguments);
        const HWND dialog = program.Dialog();
        EXPECT_EQ(harness::GetText(dialog), L"TestVemraQuorl");
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
        EXPECT_TRUE(program.Close());
    }
}

TEST_F(TestRegistration, CopyInAFolderWhoseNameHoldsAHyphenRegisters)
{
    ProgramCopy copy(false);
    RunToEnd(L"/RegServer", copy.Exe());
    ExpectRegistered();
    RunToEnd(L"-UnregServer", copy.Exe());
    ExpectUnregistered();
}

TEST_F(TestRegistration, TypeLibraryBesideTheProgramIsRegisteredAndUnregisteredWithIt)
{
    ProgramCopy copy(true);
    RunToEnd(L"/RegServer", copy.Exe());
    ExpectRegistered();
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, kBesideLibPathKey, nullptr, View()), copy.TypeLib());
    RunToEnd(L"/UnregServer", copy.Exe());
    ExpectUnregistered();
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kBesideLibKey, View()));
}

TEST_F(TestRegistration, WithoutATypeLibraryBesideItNoneIsRegistered)
{
    ProgramCopy copy(false);
    RunToEnd(L"/RegServer", copy.Exe());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kBesideLibKey, View()));
}

// The system's registrar redirected ("treat as") to a class nobody serves, in the registry
// view of the program under test, for the lifetime of the object.
class RegistrarUnavailable
{
public:
    RegistrarUnavailable()
    {
        // {0F2C6B8E-5A14-4C39-8E07-D1B5A3C49E62}: registered nowhere.
        static constexpr wchar_t kNobody[] = L"{0F2C6B8E-5A14-4C39-8E07-D1B5A3C49E62}";
        HKEY raw = nullptr;
        if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, kTreatAsKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE | View(), nullptr,
                              &raw, nullptr) != ERROR_SUCCESS)
            return;
        const UniqueRegKey key(raw);
        m_redirected = ::RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kNobody),
                                        sizeof kNobody) == ERROR_SUCCESS;
    }
    RegistrarUnavailable(const RegistrarUnavailable&) = delete;
    RegistrarUnavailable& operator=(const RegistrarUnavailable&) = delete;
    ~RegistrarUnavailable() { harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kTreatAsKey, View()); }
    bool Redirected() const noexcept { return m_redirected; }

private:
    static std::wstring TreatAsKey()
    {
        wchar_t clsid[40];
        ::StringFromGUID2(CLSID_Registrar, clsid, 40);
        return L"CLSID\\" + std::wstring(clsid) + L"\\TreatAs";
    }

    const std::wstring kTreatAsKey = TreatAsKey();
    bool m_redirected = false;
};

TEST_F(TestRegistration, WithoutTheRegistrarTheSwitchEndsSilentlyWithAFailureAndWritesNothing)
{
    {
        RegistrarUnavailable unavailable;
        ASSERT_TRUE(unavailable.Redirected());
        RunToFailure(L"/RegServer");
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
    }
    // The registrar is back for everyone else.
    RunToEnd(L"/RegServer");
    ExpectRegistered();
}

// A registry script the registrar refuses: either switch ends silently, its exit code
// non-zero, and registration writes nothing.
TEST_F(TestRegistration, ABrokenRegistryScriptEndsEitherSwitchWithAFailure)
{
    harness::BrokenScriptCopy copy(TestExe(), 103);
    for (const wchar_t* arguments : {L"/RegServer", L"-UnregServer"})
    {
        RunToFailure(arguments, copy.Exe());
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
    }
}

TEST_F(TestRegistration, StartsForEmbeddingOrAutomationEndByThemselves)
{
    // At once: a run that waits for COM would never end (it serves no class).
    for (const wchar_t* arguments : {L"/Embedding", L"-Automation", L"-embedding", L"/AUTOMATION"})
    {
        RunToEnd(arguments, TestExe(), 10000);
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
    }
}
} // namespace

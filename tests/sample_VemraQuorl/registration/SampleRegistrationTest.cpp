// The sample program's registration switches, run in this Wine prefix: what they write to
// and remove from the registry, and that they end the program without a window.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/harness/BrokenScriptCopy.h"
#include "tests/harness/Files.h"
#include "tests/harness/ProgramArchitecture.h"
#include "tests/harness/ProgramUnderTest.h"
#include "tests/harness/Text.h"
#include "tests/harness/Unattended.h"
#include "tests/harness/Windows.h"
#include "tests/sample_VemraQuorl/registration/SampleAppId.h"

namespace
{
using harness::HasVisibleWindow;
using harness::ReadRegistryString;
using harness::RegistryKeyExists;

const std::wstring kAppIdKey = L"AppID\\" + kSampleAppId;
const std::wstring kExeKey = L"AppID\\sample_VemraQuorl.EXE";
const std::wstring kTypeLibKey = L"TypeLib\\{82AD5C1E-74E4-450C-A309-1A6F1892F214}";
const std::wstring kTypeLibVersionKey = kTypeLibKey + L"\\1.0";

std::wstring SampleExe()
{
    return harness::WindowsPath(SAMPLE_EXE);
}

// The registry as the program under test sees it, and where it registers its type library:
// it may be a 32-bit program, while this test is a 64-bit one.
REGSAM View()
{
    static const REGSAM view = harness::RegistryViewOf(SampleExe());
    return view;
}
const std::wstring kTypeLibPathKey = kTypeLibVersionKey + L"\\0\\" + harness::TypeLibPlatformOf(SampleExe());

class SampleRegistration : public testing::Test
{
protected:
    void SetUp() override { RemoveEntries(); }
    void TearDown() override { RemoveEntries(); }

    // Starts from a registry without any of the program's entries.
    static void RemoveEntries()
    {
        for (const std::wstring* key : {&kAppIdKey, &kExeKey, &kTypeLibKey})
            harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, *key, View());
        ASSERT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        ASSERT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey, View()));
    }

    // Runs the program with these arguments and expects it to end by itself without
    // ever showing a window, with exit code 0 (every step done).
    static void RunToEnd(const std::wstring& arguments) { EXPECT_EQ(RunSilently(arguments, SampleExe()), 0u); }
    // The same, for a run whose registration fails: a non-zero exit code says so.
    static void RunToFailure(const std::wstring& arguments, const std::wstring& exe)
    {
        const DWORD exitCode = RunSilently(arguments, exe);
        EXPECT_NE(exitCode, 0u);
        EXPECT_NE(exitCode, static_cast<DWORD>(STILL_ACTIVE));
    }
    static DWORD RunSilently(const std::wstring& arguments, const std::wstring& exe)
    {
        SCOPED_TRACE(harness::WideToUtf8(arguments));
        const harness::UnattendedOutcome outcome = harness::RunUnattended(exe, arguments);
        EXPECT_TRUE(outcome.ended) << "the program did not end";
        EXPECT_FALSE(outcome.windowSeen) << "the program showed a window";
        return outcome.exitCode;
    }

    static void ExpectRegistered()
    {
        EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, kAppIdKey, nullptr, View()), L"sample_VemraQuorl");
        EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, kExeKey, L"AppID", View()), kSampleAppId);
        EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, kTypeLibPathKey, nullptr, View()), SampleExe());
        // Machine-wide, whichever form of the switch: nothing lands in the user's classes.
        EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Classes\\" + kAppIdKey, View()));
        EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, L"Software\\Classes\\" + kTypeLibVersionKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\" + kAppIdKey));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\" + kExeKey));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\" + kTypeLibKey));
    }

    static void ExpectUnregistered()
    {
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey, View()));
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, L"AppID", View())) << "AppID is never removed";
    }
};

TEST_F(SampleRegistration, RegisterSwitchesInAnyCaseWriteAppIdAndTypeLibrary)
{
    for (const wchar_t* arguments :
         {L"/Register", L"-REGSERVER", L"-register", L"/RegServer", L"/registerperuser", L"-RegserverPerUser"})
    {
        SCOPED_TRACE(harness::WideToUtf8(arguments));
        RemoveEntries();
        RunToEnd(arguments);
        ExpectRegistered();
    }
}

TEST_F(SampleRegistration, UnregisterSwitchesRemoveWhatRegistrationWrote)
{
    for (const wchar_t* arguments : {L"/Unregister", L"-UNREGSERVER", L"/unregisterperuser", L"-UnregServerPerUser"})
    {
        SCOPED_TRACE(harness::WideToUtf8(arguments));
        RunToEnd(L"/Register");
        ASSERT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
        RunToEnd(arguments);
        ExpectUnregistered();
    }
}

TEST_F(SampleRegistration, UnregisterWithNothingRegisteredEndsQuietly)
{
    RunToEnd(L"/Unregister");
    ExpectUnregistered();
}

// A registry script the registrar refuses: every registration and unregistration switch
// ends silently, its exit code non-zero, and the script's keys are not written (the type
// library step still runs).
TEST_F(SampleRegistration, ABrokenRegistryScriptEndsEverySwitchWithAFailure)
{
    harness::BrokenScriptCopy copy(SampleExe(), 103);
    for (const wchar_t* arguments : {L"/Register", L"-RegServer", L"/RegisterPerUser", L"/Unregister", L"-UnregServer"})
    {
        RunToFailure(arguments, copy.Exe());
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kExeKey, View()));
    }
}

TEST_F(SampleRegistration, LaterOfRegisterAndUnregisterWins)
{
    RunToEnd(L"/Unregister foo -Register");
    ExpectRegistered();
    RunToEnd(L"-Register /bogus /Unregister");
    ExpectUnregistered();
}

// Started by COM: no window, no registry change, and the program waits in its message
// loop until it is told to quit.
TEST_F(SampleRegistration, EmbeddingOrAutomationShowsNoWindowAndKeepsRunning)
{
    struct Case
    {
        const wchar_t* arguments;
        bool registeredBefore;
    };
    const Case cases[] = {
        {L"/Embedding", false},
        {L"-AUTOMATION", false},
        {L"/Unregister -embedding /Register", false}, // would write
        {L"/Register /Automation -Unregister", true}, // would remove
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(harness::WideToUtf8(c.arguments));
        RemoveEntries();
        if (c.registeredBefore)
            RunToEnd(L"/Register");
        harness::ProgramUnderTest program(SampleExe(), {}, c.arguments);
        const bool windowOrEnd =
            harness::PollUntil([&] { return HasVisibleWindow(program.Pid()) || program.HasExited(); }, 2000);
        EXPECT_FALSE(windowOrEnd);
        EXPECT_FALSE(program.HasExited());
        EXPECT_FALSE(HasVisibleWindow(program.Pid()));
        EXPECT_EQ(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()), c.registeredBefore);
        EXPECT_EQ(RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey, View()), c.registeredBefore);
        // The program's destructor terminates it.
    }
}

TEST_F(SampleRegistration, OtherParametersShowTheMainDialog)
{
    for (const wchar_t* arguments : {L"", L"/bogus", L"Register", L"-Registe", L"//Register", L"-Register-"})
    {
        SCOPED_TRACE(harness::WideToUtf8(arguments));
        harness::ProgramUnderTest program(SampleExe(), {}, arguments);
        const HWND dialog = program.Dialog();
        EXPECT_TRUE(harness::IsDialogWindow(dialog));
        EXPECT_EQ(harness::GetText(dialog), L"TestQuorl");
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kAppIdKey, View()));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kTypeLibKey, View()));
        EXPECT_TRUE(program.Close());
    }
}
} // namespace

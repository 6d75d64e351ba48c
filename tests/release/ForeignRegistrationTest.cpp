// QuorlCtrl's class and type library holding something of another component's (a real
// QuorlCtrl's, invented here): the simulated reader is refused and the registry left exactly
// as it was by the install and the uninstall; something added to our registration after the
// install stays when the uninstall removes ours; our own registration however its path is
// spelled stays ours.
#include "classlib/Handle.h"
#include "tests/release/Checks.h"
#include "tests/release/Installation.h"
#include "tests/release/Product.h"

#include "tests/harness/Files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace release_test;

namespace
{

constexpr wchar_t kOtherDll[] = L"C:\\Program Files (x86)\\Tarnwick Sensors\\tarnquorl.dll";

// One value of the other component's: HKCR\<key> <name> = <data>, in <view>.
struct ForeignValue
{
    std::wstring key;
    std::wstring name;
    std::wstring data;
    REGSAM view = KEY_WOW64_32KEY;
};

// A kind of foreign registration; <addedLater>: it adds to ours rather than replacing a
// part of it, so it can come after our install too, and must survive our uninstall.
struct ForeignKind
{
    const char* what;
    std::vector<ForeignValue> values;
    bool addedLater;
};

void PrintTo(const ForeignKind& kind, std::ostream* out)
{
    *out << kind.what;
}

const std::wstring kVersionKey = kTypeLibKey + L"\\" QUORL_LIBVER;

const ForeignKind kKinds[] = {
    {"a local server",
     {{kClassKey + L"\\LocalServer32", L"", L"C:\\Program Files (x86)\\Tarnwick Sensors\\tarnquorl.exe"}},
     true},
    {"TreatAs", {{kClassKey + L"\\TreatAs", L"", L"{6B1F2C3D-4E5A-4B7C-8D9E-0F1A2B3C4D5E}"}}, true},
    {"a ProgID", {{kClassKey + L"\\ProgID", L"", L"Tarnwick.QuorlCtrl.1"}}, true},
    {"a local server in the 64-bit view",
     {{kClassKey + L"\\LocalServer32", L"", L"C:\\Program Files\\Tarnwick Sensors\\tarnquorl64.exe", KEY_WOW64_64KEY}},
     true},
    {"a value of its own in the class key", {{kClassKey, L"AppID", L"{7C2A3D4E-5F6B-4C8D-9EAF-1B2C3D4E5F60}"}}, true},
    {"another DLL's class", {{kClassServerKey, L"", kOtherDll}, {kClassServerKey, L"ThreadingModel", L"Both"}}, false},
    {"the library registered to another DLL",
     {{kVersionKey, L"", L"VemraQuorl 1.0 Type Library"},
      {kVersionKey + L"\\FLAGS", L"", L"0"},
      {kVersionKey + L"\\HELPDIR", L"", L"C:\\Program Files (x86)\\Tarnwick Sensors"},
      {kVersionKey + L"\\0\\win32", L"", kOtherDll}},
     false},
    {"another version of the library",
     {{kTypeLibKey + L"\\2.0", L"", L"VemraQuorl 2.0 Type Library"},
      {kTypeLibKey + L"\\2.0\\0\\win32", L"", kOtherDll}},
     true},
    {"another version of the library in the 64-bit view",
     {{kTypeLibKey + L"\\3.0\\0\\win64", L"", L"C:\\Program Files\\Tarnwick Sensors\\tarnquorl64.dll",
       KEY_WOW64_64KEY}},
     true},
};

// The kinds that add to ours.
std::vector<ForeignKind> AddingKinds()
{
    std::vector<ForeignKind> kinds;
    for (const ForeignKind& kind : kKinds)
        if (kind.addedLater)
            kinds.push_back(kind);
    return kinds;
}

std::string CaseName(const testing::TestParamInfo<ForeignKind>& info)
{
    std::string name;
    for (const char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

void Write(const ForeignValue& v)
{
    HKEY raw = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, v.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | v.view, nullptr, &raw,
                                nullptr),
              ERROR_SUCCESS);
    const UniqueRegKey key(raw);
    ASSERT_EQ(::RegSetValueExW(key.get(), v.name.empty() ? nullptr : v.name.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(v.data.c_str()),
                               static_cast<DWORD>((v.data.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

void WriteAll(const ForeignKind& kind)
{
    for (const ForeignValue& v : kind.values)
        Write(v);
}

void RemoveQuorlRegistrations()
{
    for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
    {
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kClassKey, view);
        harness::RemoveRegistryTree(HKEY_CLASSES_ROOT, kTypeLibKey, view);
    }
}

class ForeignRegistration : public testing::TestWithParam<ForeignKind>
{
protected:
    void TearDown() override { RemoveQuorlRegistrations(); }
    const std::wstring folder = L"C:\\VemraQuorl beside another";
};

TEST_P(ForeignRegistration, RefusesTheSimulatedReaderAndLeavesTheRegistryAsItWas)
{
    WriteAll(GetParam());
    ASSERT_FALSE(HasFailure());
    const RegistryLines before = ReadWholeRegistry();

    // (not ASSERT: the uninstall below leaves the prefix clean for the next case)
    EXPECT_EQ(InstallSilently(kInstaller, L"/SIMREADER /D=" + folder), kExitRefused);
    ExpectOneInstall(folder, kVersion, kInstalledPrograms);
    EXPECT_NE(ReadInstallLog(folder).find("Simulated reader not installed"), std::string::npos)
        << ReadInstallLog(folder);

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ExpectRegistryAsBefore(before);
}

using ForeignAddition = ForeignRegistration;

TEST_P(ForeignAddition, MadeAfterOurInstallIsLeftByTheUninstall)
{
    WriteAll(GetParam());
    ASSERT_FALSE(HasFailure());
    const RegistryLines expected = ReadWholeRegistry();
    RemoveQuorlRegistrations();

    EXPECT_EQ(InstallSilently(kInstaller, L"/SIMREADER /D=" + folder), 0u);
    ExpectOneInstall(folder, kVersion, kInstalledWithSimReader);
    WriteAll(GetParam());
    ASSERT_FALSE(HasFailure());

    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ExpectRegistryAsBefore(expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignRegistration, testing::ValuesIn(kKinds), CaseName);
INSTANTIATE_TEST_SUITE_P(Kinds, ForeignAddition, testing::ValuesIn(AddingKinds()), CaseName);

// Our DLL's path as another spelling of it (its 8.3 name, other letter case) is still ours:
// registered again over it, and removed by the uninstall.
TEST(OurRegistration, SpelledAnotherWayIsStillOurs)
{
    const std::wstring folder = L"C:\\VemraQuorl Spelled Another Way";
    const RegistryLines before = ReadWholeRegistry();
    ASSERT_EQ(InstallSilently(kInstaller, L"/SIMREADER /D=" + folder), 0u);
    const std::wstring dll = folder + L"\\simreader\\simreader.dll";
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameW(dll.c_str(), shortPath, MAX_PATH), 0u);
    std::wstring respelled = shortPath;
    ASSERT_NE(respelled, dll) << "no 8.3 name";
    ::CharUpperW(respelled.data());
    const ForeignValue respell{kClassServerKey, L"", respelled};

    Write(respell);
    ASSERT_EQ(RunToEnd(L"C:\\windows\\syswow64\\regsvr32.exe /s \"" + dll + L"\"", 180000), 0u)
        << "the registration refused its own class";
    EXPECT_EQ(ClassServer32(), dll);

    Write(respell);
    UninstallSilently(folder);
    EXPECT_FALSE(harness::FileExists(folder));
    ExpectRegistryAsBefore(before);
}

} // namespace

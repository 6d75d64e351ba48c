// Turning recording on and off in the registry, through the DLL's DllInstall and through
// regsvr32: the redirection, the recorder's registration, and exactly the old state after.
#include "RecorderFixture.h"
#include "Regsvr32.h"
#include "RegistrySnapshot.h"
#include "TempFolder.h"
#include "recorder/RecorderClass.h"
#include "recorder/Registry.h"
#include "classlib/Handle.h"

using namespace recorder_test;

namespace
{

std::wstring BuildFile(const wchar_t* relative)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    for (int up = 0; up < 3; ++up)
        path.resize(path.find_last_of(L"\\/"));
    return path + relative;
}

const std::wstring& RecorderDll()
{
    static const std::wstring path = BuildFile(L"\\recorder\\quorlrec.dll");
    return path;
}

HRESULT Install(BOOL on, const std::wstring& command)
{
    static HMODULE module = ::LoadLibraryW(RecorderDll().c_str());
    auto install = reinterpret_cast<HRESULT(WINAPI*)(BOOL, PCWSTR)>(
        reinterpret_cast<void*>(::GetProcAddress(module, "DllInstall")));
    return install ? install(on, command.c_str()) : E_FAIL;
}

const std::wstring kRealKey = recorder::ClassKey(CLSID_QuorlCtrl);
const std::wstring kRecorderKey = recorder::ClassKey(recorder::kRecorderClsid);

} // namespace

using SwitchTest = SimReaderTest;

TEST_F(SwitchTest, OnRedirectsQuorlCtrlToTheRecorderAndOffLeavesEverythingAsItWas)
{
    RegistryGuard guard(RecordingKeys());
    const std::wstring typeLibKey = L"TypeLib\\" + recorder::GuidText(LIBID_VemraQuorlLib);
    const auto typeLib = ReadTree(typeLibKey);
    ASSERT_TRUE(typeLib);
    TempFolder folder(L"recordings-");
    ASSERT_EQ(Install(TRUE, L"  \"" + folder.Path() + L"\" "), S_OK);
    EXPECT_EQ(ReadTree(typeLibKey), typeLib);
    EXPECT_EQ(recorder::ReadString(kRealKey + L"\\TreatAs", nullptr), recorder::GuidText(recorder::kRecorderClsid));
    EXPECT_EQ(recorder::ReadString(kRecorderKey + L"\\InprocServer32", nullptr), RecorderDll());
    EXPECT_EQ(recorder::ReadString(kRecorderKey + L"\\InprocServer32", L"ThreadingModel"),
              recorder::ReadString(kRealKey + L"\\InprocServer32", L"ThreadingModel"));

    {
        CComPtr<IQuorlCtrl> created;
        ASSERT_EQ(::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                     reinterpret_cast<void**>(&created)),
                  S_OK);
        LONG pid = 0;
        EXPECT_EQ(created->GetPid(&pid), S_OK);
        EXPECT_EQ(pid, 0x5678);
    }
    const auto files = folder.Files();
    ASSERT_EQ(files.size(), 2u);
    const std::wstring base = folder.Path() + L"\\" + files[0].substr(0, files[0].find(L'.'));
    EXPECT_EQ(LinesStarting(FileLines(base + L".scenario"), "call"),
              (std::vector<std::string>{"call GetPid value=22136"}));
    EXPECT_EQ(FileLines(base + L".journal"), (std::vector<std::string>{"Created", "GetPid", "Destroyed"}));
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"Created", "GetPid", "Destroyed"}));

    ASSERT_EQ(Install(FALSE, L""), S_OK);
    EXPECT_TRUE(guard.Unchanged());
    EXPECT_EQ(ReadTree(typeLibKey), typeLib);
    CComPtr<IQuorlCtrl> direct;
    ASSERT_EQ(::CoCreateInstance(CLSID_QuorlCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IQuorlCtrl,
                                 reinterpret_cast<void**>(&direct)),
              S_OK);
    LONG pid = 0;
    direct->GetPid(&pid);
    EXPECT_EQ(folder.Files().size(), 2u); // nothing recorded any more
}

TEST_F(SwitchTest, AnEarlierTreatAsEntryComesBackAndTurningOnTwiceKeepsIt)
{
    RegistryGuard guard(RecordingKeys());
    TempFolder folder(L"recordings-");
    const std::wstring earlier = L"{00000000-0000-0000-0000-0000000000AB}";
    ASSERT_EQ(recorder::WriteString(kRealKey + L"\\TreatAs", nullptr, earlier), ERROR_SUCCESS);
    const auto before = ReadTree(kRealKey);
    ASSERT_EQ(Install(TRUE, folder.Path()), S_OK);
    ASSERT_EQ(Install(TRUE, L"redact " + folder.Path()), S_OK);
    EXPECT_EQ(recorder::ReadNumber(kRecorderKey, recorder::kRedactValue), 1u);
    EXPECT_EQ(recorder::ReadString(kRealKey + L"\\TreatAs", nullptr), recorder::GuidText(recorder::kRecorderClsid));
    ASSERT_EQ(Install(FALSE, L""), S_OK);
    EXPECT_EQ(ReadTree(kRealKey), before);
    EXPECT_FALSE(ReadTree(kRecorderKey));
}

TEST_F(SwitchTest, RecordingIsNeverTurnedOnWithoutAFolderOrWithoutTheComponent)
{
    RegistryGuard guard(RecordingKeys());
    for (const std::wstring command :
         {L"", L"redact", L"  ", L"C:\\no\\such\\folder", L"redact C:\\no\\such", L"redactC:\\windows"})
    {
        EXPECT_EQ(Install(TRUE, command), E_INVALIDARG) << Narrow(command);
        EXPECT_TRUE(guard.Unchanged()) << Narrow(command);
    }
    TempFolder folder(L"recordings-");
    recorder::DeleteKeyTree(kRealKey);
    const auto without = ReadTree(kRealKey);
    EXPECT_EQ(Install(TRUE, folder.Path()), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(ReadTree(kRealKey), without);
    EXPECT_FALSE(ReadTree(kRecorderKey));
}

TEST_F(SwitchTest, Regsvr32TurnsRecordingOnAndOff)
{
    RegistryGuard guard(RecordingKeys());
    TempFolder folder(L"recordings-");
    const std::wstring regsvr32 = Regsvr32For(sizeof(void*) * 8) + L" /s /n ";
    ASSERT_TRUE(RunToSuccess(regsvr32 + L"/i:\"redact " + folder.Path() + L"\" \"" + RecorderDll() + L"\""));
    EXPECT_EQ(recorder::ReadString(kRealKey + L"\\TreatAs", nullptr), recorder::GuidText(recorder::kRecorderClsid));
    EXPECT_EQ(recorder::ReadString(kRecorderKey, recorder::kFolderValue), folder.Path());
    EXPECT_EQ(recorder::ReadNumber(kRecorderKey, recorder::kRedactValue), 1u);
    ASSERT_TRUE(RunToSuccess(regsvr32 + L"/u /i \"" + RecorderDll() + L"\""));
    EXPECT_TRUE(guard.Unchanged());
}

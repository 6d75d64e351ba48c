// Every fixed text of the program is in the built program file as written: the code's texts
// as code page 936 (ASCII where they are ASCII), each ending where the text ends; the
// resources' texts as the resource compiler stores them (UTF-16); the registry script as
// its own bytes.
#include "tests/TestVemraQuorl/e2e/ProgramFile.h"
#include "tests/TestVemraQuorl/e2e/TestRun.h"

#include "tests/harness/Files.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace testvemraquorl_e2e;

namespace
{

std::string FileBytes(const std::wstring& path)
{
    const auto bytes = harness::ReadFileBytes(path);
    if (!bytes)
        throw std::runtime_error("cannot read the program file");
    return *bytes;
}

std::string ProgramBytes()
{
    return FileBytes(TestExePath());
}

// The code's texts as compiled from the program's sources. The i686 build writes many short
// ones into its code as immediate stores (a 14-character text as three 32-bit moves), so
// beside it they are looked for in the x64 build of the same sources and flags, which keeps
// every one as data.
std::string CompiledTextBytes()
{
#ifdef TESTVEMRAQUORL_EXE_X64
    return FileBytes(harness::WindowsPath(TESTVEMRAQUORL_EXE_X64));
#else
    return ProgramBytes();
#endif
}

std::string Utf16Bytes(std::wstring_view text)
{
    std::string bytes(text.size() * sizeof(wchar_t), '\0');
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// With its terminating null: the whole text, not the start of a longer one.
std::string Terminated(std::string text)
{
    return text.append(1, '\0');
}

TEST(TestFidelity, CodeTextsAreSingleByteCodePage936)
{
    const std::string program = CompiledTextBytes();
    const char* const texts[] = {// start-up and main window
                                 "Find %d Devices：\r\n", "%s\r\n", "Create Quorl COM failure!\n",
                                 "A being used device,please close device firstly!", "No find a device!",
                                 "Deivce COM init failure:%d\r\n", "Deivce COM init successfully\r\n",
                                 "Device info:\r\n", "sn:%s\r\n", "当前设备的设备标识为：%s\r\n", "pid:%d\r\n",
                                 "vid:%d\r\n", "DeviceCode:%d\r\n", "Close device\r\n",
                                 "---------------------------------------\r\n",
                                 // self-registration
                                 "-/", "UnregServer", "RegServer", "UnRegisterTypeLib", "oleaut32.dll"};
    for (const char* text : texts)
        EXPECT_NE(program.find(Terminated(Cp936(text))), std::string::npos) << text;
    // The full-width colon and its neighbours as bytes.
    EXPECT_NE(program.find(std::string("Find %d Devices\xA3\xBA\r\n", 20)), std::string::npos);
    // Not UTF-8 and not UTF-16: the Chinese texts were converted for the program.
    EXPECT_EQ(program.find("当前设备的设备标识为"), std::string::npos);
    EXPECT_EQ(program.find(Utf16Bytes(L"Find %d Devices")), std::string::npos);
    EXPECT_EQ(program.find(Utf16Bytes(L"Deivce COM init")), std::string::npos);
}

TEST(TestFidelity, RegistrarTextsOfTheClassLibraryAreUtf16)
{
    const std::string program = ProgramBytes();
    for (const wchar_t* text : {L"Module", L"REGISTRY", L".tlb"})
        EXPECT_NE(program.find(Utf16Bytes(text) + std::string(2, '\0')), std::string::npos)
            << harness::WideToUtf8(text);
}

TEST(TestFidelity, ResourceTextsAreUtf16)
{
    const std::string program = ProgramBytes();
    const wchar_t* const texts[] = {L"关于 TestVemraQuorl",
                                    L"TestVemraQuorl 1.0 版",
                                    L"确定",
                                    L"TestVemraQuorl",
                                    L"宋体",
                                    L"Exit",
                                    L"DeviceList",
                                    L"1.DeviceOperate",
                                    L"AutoOpenDeivce",
                                    L"CloseDevice",
                                    L"2.RegFinger",
                                    L"RegFinger",
                                    L"StopRegFinger",
                                    L"3.VerifyFinger",
                                    L"VerifyFinger",
                                    L"StopVerify",
                                    L"Save imgs to C:\\",
                                    L"Img:",
                                    L"4.Verify",
                                    L"Verify"};
    for (const wchar_t* text : texts)
        EXPECT_NE(program.find(Utf16Bytes(text) + std::string(2, '\0')), std::string::npos)
            << harness::WideToUtf8(text);
    // A string table entry is counted, not terminated.
    const std::wstring about = L"关于 TestVemraQuorl(&A)...";
    EXPECT_NE(program.find(Utf16Bytes(std::wstring(1, static_cast<wchar_t>(about.size())) + about)), std::string::npos);
}

TEST(TestFidelity, RegistryScriptIsStoredAsWritten)
{
    const std::string program = ProgramBytes();
    const std::string script = "HKCR\r\n{\r\n\tNoRemove AppID\r\n\t{\r\n"
                               "\t\t{CC0AD8DB-636D-4493-BE2A-AAC03162619C} = s 'TestVemraQuorl'\r\n"
                               "\t\t'TestVemraQuorl.EXE'\r\n\t\t{\r\n"
                               "\t\t\tval AppID = s {CC0AD8DB-636D-4493-BE2A-AAC03162619C}\r\n"
                               "\t\t}\r\n\t}\r\n}\r\n";
    EXPECT_NE(program.find(script), std::string::npos);
}

} // namespace

// The registration switch scan of TestVemraQuorl's command line, in this process.
#include "test/Registration.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(FindNextSwitch, ReturnsThePositionAfterTheFirstSeparator)
{
    const char text[] = "a/b-c";
    EXPECT_EQ(FindNextSwitch(text, "-/"), text + 2);
    EXPECT_EQ(FindNextSwitch(text + 2, "-/"), text + 4);
    EXPECT_EQ(FindNextSwitch(text + 4, "-/"), nullptr);
    EXPECT_EQ(FindNextSwitch("", "-/"), nullptr);
    EXPECT_EQ(FindNextSwitch("abc", ""), nullptr);
    const char last[] = "x-";
    EXPECT_EQ(FindNextSwitch(last, "-/"), last + 2); // the end of the text: an empty remainder
}

struct Scan
{
    const char* commandLine;
    RegistrationSwitch expected;
};

TEST(FindRegistrationSwitch, TakesOnlyASwitchThatEndsTheCommandLine)
{
    const Scan cases[] = {
        {R"("C:\app\TestVemraQuorl.exe" /RegServer)", RegistrationSwitch::Register},
        {R"("C:\app\TestVemraQuorl.exe" -regserver)", RegistrationSwitch::Register},
        {R"("C:\app\TestVemraQuorl.exe" /REGSERVER)", RegistrationSwitch::Register},
        {R"("C:\app\TestVemraQuorl.exe" -UnregServer)", RegistrationSwitch::Unregister},
        {R"("C:\app\TestVemraQuorl.exe" /unregSERVER)", RegistrationSwitch::Unregister},
        // Separators in the program's path are passed over.
        {R"("C:\my-apps\x-y\TestVemraQuorl.exe" /RegServer)", RegistrationSwitch::Register},
        {R"("C:\-RegServer\TestVemraQuorl.exe")", RegistrationSwitch::None},
        {R"(C:\-UnregServer)", RegistrationSwitch::Unregister}, // even an unquoted path can end in one
        // Anything after the switch, a blank included, leaves it unmatched.
        {R"("C:\app\TestVemraQuorl.exe" /RegServer )", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" /RegServer now)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" /RegServer /x)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" /UnregServer /RegServer)", RegistrationSwitch::Register},
        {R"("C:\app\TestVemraQuorl.exe" RegServer)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" /Reg Server)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" /RegServe)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" /Register)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe" --RegServer)", RegistrationSwitch::Register},
        {R"("C:\app\TestVemraQuorl.exe" /-UnregServer)", RegistrationSwitch::Unregister},
        {R"("C:\app\TestVemraQuorl.exe" /Embedding)", RegistrationSwitch::None},
        {R"("C:\app\TestVemraQuorl.exe")", RegistrationSwitch::None},
        // Letters are compared without regard to case in ASCII only.
        {"x /R\xC3\xA9gServer", RegistrationSwitch::None},
        {"x /\xA3\xD2\xA3\xE5\xA3\xE7\xA3\xD3\xA3\xE5\xA3\xF2\xA3\xF6\xA3\xE5\xA3\xF2", RegistrationSwitch::None},
    };
    for (const Scan& scan : cases)
        EXPECT_EQ(FindRegistrationSwitch(scan.commandLine), scan.expected) << scan.commandLine;
}

} // namespace

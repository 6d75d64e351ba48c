// Parsing of start-up switches: which parameters count as switches and which one wins.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "classlib/CommandLine.h"

namespace
{
using Cmd = CCommandLineInfo::ShellCommand;
// Expected for a line that carries no registration switch, whatever else stands in it.
constexpr Cmd N = CCommandLineInfo::FileNew;
constexpr Cmd R = CCommandLineInfo::AppRegister;
constexpr Cmd U = CCommandLineInfo::AppUnregister;

struct Case
{
    const wchar_t* commandLine;
    Cmd command;
    // The flags stand in the order embedded, automated, perUser and default to false, so a row
    // spells out only what it expects to be set: {line, N, false, true} expects automation alone.
    bool embedded = false;
    bool automated = false;
    bool perUser = false;
};

// Parses each row and checks all four results, so a row also fails when a switch sets a flag it
// should leave alone.
void ExpectParsed(std::span<const Case> cases)
{
    for (const Case& c : cases)
    {
        // Each wide character is narrowed to one char for the trace, which is readable only for
        // ASCII command lines; the parser itself gets the untouched text.
        const std::wstring_view text = c.commandLine;
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        // A new info for every row: flags left by one command line must not satisfy the next.
        CCommandLineInfo info;
        ParseCommandLine(info, c.commandLine);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
        EXPECT_EQ(info.m_bRegisterPerUser, c.perUser);
    }
}

TEST(ParseCommandLine, OtherParametersAskForNothing)
{
    const Case cases[] = {
        {L"prog.exe", N},
        {L"prog.exe Register", N}, // a word, not a switch
        {L"prog.exe /bogus -x", N},
        {L"prog.exe /Registe", N}, // names match whole, not as prefixes
        {L"prog.exe /RegisterX", N},
        {L"prog.exe //Register", N}, // one leading "/" only
        {L"prog.exe \\Register", N},
        {L"prog.exe / Register", N},
        {L"\"C:\\my -dir\\/Register\\prog.exe\"", N}, // the program path is not a parameter
    };
    ExpectParsed(cases);
}

TEST(ParseCommandLine, RegistrationSwitchesInAnyCaseAfterSlashOrHyphen)
{
    const Case cases[] = {
        {L"prog.exe /Register", R},
        {L"prog.exe -register", R},
        {L"prog.exe /REGSERVER", R},
        {L"prog.exe -RegServer", R},
        {L"prog.exe /registerperuser", R, false, false, true},
        {L"prog.exe -RegServerPerUser", R, false, false, true},
        {L"\"C:\\Program Files\\prog.exe\" \"/Register\"", R},
        {L"prog.exe /Unregister", U},
        {L"prog.exe -UNREGSERVER", U},
        {L"prog.exe /UnregisterPerUser", U, false, false, true},
        {L"prog.exe -unregserverperuser", U, false, false, true},
    };
    ExpectParsed(cases);
}

TEST(ParseCommandLine, LaterOfRegisterAndUnregisterWins)
{
    // The later switch decides only the command. In the third row /RegisterPerUser sets the
    // per-user flag and /Unregserver then changes the command to U, but the flag stays set.
    const Case cases[] = {
        {L"prog.exe /Register /Unregister", U},
        {L"prog.exe /Unregister -Register", R},
        {L"prog.exe /RegisterPerUser /Unregserver", U, false, false, true},
        {L"prog.exe /Register file.txt /bogus", R},
        {L"prog.exe file.txt -Unregister", U},
    };
    ExpectParsed(cases);
}

TEST(ParseCommandLine, EmbeddingAndAutomationAreKeptBesideTheCommand)
{
    // The third row has the embedding switch between two registration switches: it neither stops
    // the later one from winning nor is lost to it.
    const Case cases[] = {
        {L"prog.exe /Embedding", N, true},
        {L"prog.exe -automation", N, false, true},
        {L"prog.exe /Register -Embedding /Unregister", U, true},
        {L"prog.exe -EMBEDDING /Automation", N, true, true},
    };
    ExpectParsed(cases);
}
} // namespace

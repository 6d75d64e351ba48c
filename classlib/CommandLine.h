#pragma once
// The start-up switches of a program. A parameter that begins with "/" or "-" is a switch;
// the switch names are compared without regard to case. Only the switches that a COM
// server acts on are recognised; any other parameter is accepted and changes nothing.
#include <windows.h>
#include <string_view>

#include "classlib/CharacterSet.h"

class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,      // nothing asked for: the program starts normally
        AppRegister,  // "Register", "Regserver" and their per-user forms
        AppUnregister // "Unregister", "Unregserver" and their per-user forms
    };

    // Takes one parameter: flag tells that it was a switch, and param is then the text
    // after its "/" or "-". Of register and unregister the later switch wins.
    void ParseParam(std::wstring_view param, bool flag);

    ShellCommand m_nShellCommand = FileNew;
    bool m_bRunEmbedded = false;     // "Embedding": started by COM to serve a class
    bool m_bRunAutomated = false;    // "Automation": started for automation
    bool m_bRegisterPerUser = false; // a per-user form of (un)registration was given
};

// Parses a full command line as GetCommandLineW or GetCommandLineA returns it; the
// program path that leads it is not a parameter. ANSI text is in the ANSI code page.
void ParseCommandLine(CCommandLineInfo& info, LPCWSTR commandLine);
void ParseCommandLine(CCommandLineInfo& info, LPCSTR commandLine);

// Parses this process's own command line, read in the character set of C (by default
// the program's).
template <class C = TCHAR> void ParseCommandLine(CCommandLineInfo& info);
template <> void ParseCommandLine<wchar_t>(CCommandLineInfo& info);
template <> void ParseCommandLine<char>(CCommandLineInfo& info);

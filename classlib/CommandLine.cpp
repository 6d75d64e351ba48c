#include "classlib/CommandLine.h"

#include <shellapi.h>

#include <memory>

#include "classlib/String.h"

namespace
{
struct SwitchEntry
{
    std::wstring_view name;
    CCommandLineInfo::ShellCommand command;
    bool perUser;
};

// Whole names are compared, so the order of the rows does not matter and "Register" does not match
// "RegisterPerUser".
constexpr SwitchEntry kRegistrationSwitches[] = {
    {L"Register", CCommandLineInfo::AppRegister, false},
    {L"Regserver", CCommandLineInfo::AppRegister, false},
    {L"RegisterPerUser", CCommandLineInfo::AppRegister, true},
    {L"RegserverPerUser", CCommandLineInfo::AppRegister, true},
    {L"Unregister", CCommandLineInfo::AppUnregister, false},
    {L"Unregserver", CCommandLineInfo::AppUnregister, false},
    {L"UnregisterPerUser", CCommandLineInfo::AppUnregister, true},
    {L"UnregserverPerUser", CCommandLineInfo::AppUnregister, true},
};

// Ordinal comparison ignoring case: switch names do not depend on the user's locale.
bool SameName(std::wstring_view a, std::wstring_view b) noexcept
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// CommandLineToArgvW hands out one LocalAlloc block for the array and its strings.
struct LocalFreeDeleter
{
    void operator()(LPWSTR* argv) const noexcept { ::LocalFree(argv); }
};
using UniqueArgv = std::unique_ptr<LPWSTR, LocalFreeDeleter>;
} // namespace

void CCommandLineInfo::ParseParam(std::wstring_view param, bool flag)
{
    if (!flag)
        return;
    for (const SwitchEntry& entry : kRegistrationSwitches)
    {
        if (SameName(param, entry.name))
        {
            m_nShellCommand = entry.command;
            // The per-user mark is set but not cleared here: "/RegisterPerUser /Unregister" ends
            // as AppUnregister with the mark still true.
            if (entry.perUser)
                m_bRegisterPerUser = true;
            return;
        }
    }
    if (SameName(param, L"Embedding"))
        m_bRunEmbedded = true;
    else if (SameName(param, L"Automation"))
        m_bRunAutomated = true;
}

void ParseCommandLine(CCommandLineInfo& info, LPCWSTR commandLine)
{
    int argc = 0;
    UniqueArgv argv(::CommandLineToArgvW(commandLine, &argc));
    // When splitting fails, info keeps the values it had.
    if (!argv)
        return;
    // Element 0 is the program path, so parameters start at 1.
    for (int i = 1; i < argc; ++i)
    {
        std::wstring_view param = argv.get()[i];
        // "-Embedding" is passed on as "Embedding" with flag true. A lone "/" becomes an empty
        // name, which matches no switch, and an empty parameter ("") is tested before front() is
        // read.
        const bool flag = !param.empty() && (param.front() == L'/' || param.front() == L'-');
        info.ParseParam(flag ? param.substr(1) : param, flag);
    }
}

// A null command line is treated as an empty one. The converted string is a temporary that lives
// until the wide overload returns.
void ParseCommandLine(CCommandLineInfo& info, LPCSTR commandLine)
{
    // Split only after conversion: the second byte of a double-byte character may be a backslash,
    // which must not escape a following quote.
    ParseCommandLine(info, ToWide(commandLine ? commandLine : "").GetString());
}

template <> void ParseCommandLine<wchar_t>(CCommandLineInfo& info)
{
    ParseCommandLine(info, ::GetCommandLineW());
}

template <> void ParseCommandLine<char>(CCommandLineInfo& info)
{
    ParseCommandLine(info, ::GetCommandLineA());
}

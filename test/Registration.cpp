/*
 * Looks for a registration switch in the command line and carries it out through _AtlModule.
 */
#include "test/Registration.h"

#include <string.h>

#include "test/Module.h"
#include "test/resource.h"

const char* FindNextSwitch(const char* text, const char* separators) noexcept
{
    for (; *text; ++text)
        for (const char* separator = separators; *separator; ++separator)
            if (*text == *separator)
                return text + 1;
    // A separator at the very end gives a pointer to the terminator instead, and the search from
    // there ends here.
    return nullptr;
}

RegistrationSwitch FindRegistrationSwitch(const char* commandLine) noexcept
{
    static constexpr char kSeparators[] = "-/";
    // With "C:\my-app.exe /RegServer" the first remainder is "app.exe /RegServer", which matches
    // nothing; the second is "RegServer". A trailing space would prevent the match.
    for (const char* token = FindNextSwitch(commandLine, kSeparators); token;
         token = FindNextSwitch(token, kSeparators))
    {
        // Case folded for ASCII letters only: switch names do not depend on the user's locale.
        if (::_stricmp(token, "UnregServer") == 0)
            return RegistrationSwitch::Unregister;
        if (::_stricmp(token, "RegServer") == 0)
            return RegistrationSwitch::Register;
    }
    return RegistrationSwitch::None;
}

void RunRegistrationSwitch(RegistrationSwitch registration) noexcept
{
    // Without this return, None would take the unregister branch below, since doRegister would be
    // false.
    if (registration == RegistrationSwitch::None)
        return;
    const bool doRegister = registration == RegistrationSwitch::Register;
    _AtlModule.UpdateRegistryFromResource(IDR_TESTVEMRAQUORL, doRegister);
    if (doRegister)
        _AtlModule.RegisterServer(true);
    else
        _AtlModule.UnregisterServer(true);
}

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

HRESULT RunRegistrationSwitch(RegistrationSwitch registration) noexcept
{
    if (registration == RegistrationSwitch::None)
        return S_FALSE;
    // The program carries no type library of its own: one lying beside it is registered.
    return _AtlModule.UpdateRegistration(IDR_TESTVEMRAQUORL, registration == RegistrationSwitch::Register,
                                         TypeLibUse::IfPresent);
}

#include "simreader/Environment.h"

#include <windows.h>

namespace simreader
{

std::wstring EnvironmentValue(const wchar_t* name)
{
    std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    if (value.empty())
        return value;
    // The first call counts the terminating null and this one does not: "abc" shrinks from 4 to 3.
    value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

quorlscript::Journal JournalFromEnvironment()
{
    return quorlscript::Journal(EnvironmentValue(L"QUORL_SIM_JOURNAL"));
}

} // namespace simreader

#pragma once
// The call journal: one UTF-8 line per call received or event fired, appended to the file
// named by QUORL_SIM_JOURNAL as it happens. Without that variable nothing is written.
#include "simreader/Scenario.h"

#include <windows.h>
#include <oleauto.h>
#include <string>
#include <string_view>

namespace simreader {

class Journal
{
public:
    static Journal FromEnvironment();
    // A journal appended to the file at path; an empty path writes nothing.
    static Journal ToFile(std::wstring path);

    void Write(std::string_view line) const noexcept;

    // A string argument: quoted with \\ \" \r \n escaped, or null.
    static std::string Quote(const OptText& text);
    static std::string Quote(BSTR text);

private:
    std::wstring m_path;
};

// Reads an environment variable; empty when it is not set.
std::wstring EnvironmentValue(const wchar_t* name);

} // namespace simreader

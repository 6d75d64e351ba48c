#pragma once
// The call journal: one UTF-8 line per call received or event fired, appended to its file
// as it happens. A journal without a file writes nothing.
#include "quorlscript/Scenario.h"
#include "classlib/Caught.h"

#include <windows.h>
#include <oleauto.h>
#include <string>
#include <string_view>

namespace quorlscript
{

class Journal final : public CaughtReport
{
public:
    Journal() = default;
    // A journal appended to the file at path; an empty path writes nothing.
    explicit Journal(std::wstring path) noexcept : m_path(std::move(path)) {}

    void Write(std::string_view line) const noexcept;
    // "Exception <where>: <what>", for an exception a boundary has caught.
    void ReportCaught(std::string_view where, std::string_view what) const noexcept override;

    // A string argument: quoted with \\ \" \r \n escaped, or null.
    static std::string Quote(const OptText& text);
    static std::string Quote(BSTR text);

private:
    std::wstring m_path;
};

} // namespace quorlscript

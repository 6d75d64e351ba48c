#pragma once
// Minimal summary, JUnit and HTML writers, in place of the report writers of quorlcheck/report/.
#include <string>

#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck {

std::string ConsoleSummaryText(const CheckReport& report);
bool WriteJUnitFile(const std::wstring& path, const CheckReport& report);
bool WriteHtmlFolder(const std::wstring& folder, const CheckReport& report);

} // namespace quorlcheck

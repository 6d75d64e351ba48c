#pragma once
// The check as one self-contained HTML page for people: the style inline, the thumbnails
// of the captured images embedded, no script and nothing fetched.
#include "quorlcheck/report/CheckReport.h"

#include <filesystem>
#include <string>

namespace quorlcheck
{

// A header with the tool, component, mode, start, duration and the overall verdict; a
// summary table of the steps (verdict, id, title, message, duration); then a section per
// step with its evidence (open for a failure), its timings and rates and the thumbnails
// of its images (ThumbnailBmp) with label and size. Every text taken from the report is
// escaped.
std::string HtmlPage(const CheckReport& report);

// Writes HtmlPage to <folder>/index.html, creating the folder. False, with the reason in
// `whyNot` when given, when it cannot.
bool WriteHtmlReport(const std::filesystem::path& folder, const CheckReport& report,
                     std::string* whyNot = nullptr) noexcept;

} // namespace quorlcheck

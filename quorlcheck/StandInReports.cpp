// Minimal report writers.
#include "quorlcheck/StandInReports.h"

#include <windows.h>

#include <cstdio>

namespace quorlcheck {
namespace {

// Makes text fit for both element content and attribute values. An apostrophe passes through
// unchanged, so every attribute built from this must stand in double quotes.
std::string Xml(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters other than newline and tab are dropped, carriage return among
            // them. The unsigned cast matters where char is signed: UTF-8 bytes from 0x80 up would
            // otherwise be negative and be dropped too.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t')
                out += c;
        }
    }
    return out;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write counts as failure, and comparing with the full size also catches a size that
    // the DWORD cast cut down.
    const bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
                    && written == bytes.size();
    ::CloseHandle(file);
    return ok;
}

} // namespace

std::string ConsoleSummaryText(const CheckReport& report)
{
    int counts[4] = {};
    // The verdict's numeric value is the index, so the enumerators must run from 0 to 3 in the
    // order printed below: pass, deviation, failure, skipped.
    for (const StepResult& step : report.steps)
        ++counts[static_cast<int>(step.verdict)];
    char text[256];
    std::snprintf(text, sizeof text, "\n%d steps: %d passed, %d deviations, %d failed, %d skipped (%.1f s)\n",
                  static_cast<int>(report.steps.size()), counts[0], counts[1], counts[2], counts[3], report.seconds);
    return text;
}

bool WriteJUnitFile(const std::wstring& path, const CheckReport& report)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" + Xml(report.tool) + "\">\n";
    std::string group;
    for (const StepResult& step : report.steps) {
        // Only neighbouring steps share a suite. A group that comes back later, as "Opening" does
        // in the step table, gets a second suite of the same name.
        if (step.group != group) {
            if (!group.empty())
                xml += "  </testsuite>\n";
            group = step.group;
            xml += "  <testsuite name=\"" + Xml(group) + "\">\n";
        }
        xml += "    <testcase classname=\"" + Xml(group) + "\" name=\"" + Xml(step.id) + "\">";
        // A deviation adds no child element, so it reads as a pass here and its message is left
        // out.
        if (step.verdict == Verdict::Failure)
            xml += "<failure message=\"" + Xml(step.message) + "\"/>";
        else if (step.verdict == Verdict::Skipped)
            xml += "<skipped message=\"" + Xml(step.message) + "\"/>";
        xml += "</testcase>\n";
    }
    if (!group.empty())
        xml += "  </testsuite>\n";
    xml += "</testsuites>\n";
    return WriteFileBytes(path, xml);
}

// The result of creating the folder is ignored because an existing folder is fine; a folder that
// could not be made shows up as a failed write of index.html.
bool WriteHtmlFolder(const std::wstring& folder, const CheckReport& report)
{
    ::CreateDirectoryW(folder.c_str(), nullptr);
    std::string html = "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>" + Xml(report.tool) + "</title>\n<ul>\n";
    for (const StepResult& step : report.steps)
    {
        html += "<li>" + Xml(step.id) + ": " + Xml(step.message) + "<ul>\n";
        for (const std::string& line : step.evidence)
            html += "<li>" + Xml(line) + "</li>\n";
        html += "</ul></li>\n";
    }
    html += "</ul>\n";
    return WriteFileBytes(folder + L"\\index.html", html);
}

} // namespace quorlcheck

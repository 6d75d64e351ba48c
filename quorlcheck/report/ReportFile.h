#pragma once
// Writing a report to a file, with what went wrong as text instead of an exception; and,
// before a check starts, making sure that its reports and images can be written at all.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlcheck
{

// Writes `content` to `file` as it is (bytes, no line-end translation), creating the
// folders on its way and replacing a file of that name. False, with the reason in
// `whyNot` when given, when a folder cannot be made or the file not written.
bool WriteReportFile(const std::filesystem::path& file, std::string_view content,
                     std::string* whyNot = nullptr) noexcept;

// Creates `folder` with every folder on its way and shows that a file can be written in
// it (one is written and removed). Empty when it can; otherwise why not, in one line.
std::string PrepareFolder(const std::filesystem::path& folder) noexcept;

// The same for the folder of `file`; `file` itself must not be a folder. Nothing is
// written to `file`: a report from an earlier check stays until this one replaces it.
std::string PrepareFileFolder(const std::filesystem::path& file) noexcept;

} // namespace quorlcheck

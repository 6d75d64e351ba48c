#pragma once
// Writing a report to a file, with what went wrong as text instead of an exception.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlcheck {

// Writes `content` to `file` as it is (bytes, no line-end translation), creating the
// folders on its way and replacing a file of that name. False, with the reason in
// `whyNot` when given, when a folder cannot be made or the file not written.
bool WriteReportFile(const std::filesystem::path& file, std::string_view content,
                     std::string* whyNot = nullptr) noexcept;

} // namespace quorlcheck

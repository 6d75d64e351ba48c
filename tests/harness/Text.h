#pragma once
// UTF-8 <-> UTF-16 conversions for file contents and window texts.
#include <string>
#include <string_view>

namespace harness {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// A Unix path (as CMake gives it) made into the path Wine maps it to; other paths unchanged.
std::wstring WindowsPath(std::string_view path);

} // namespace harness

#pragma once
// UTF-8 <-> UTF-16 conversions for file contents and window texts, and the code page 936
// bytes of an ANSI program's texts.
#include <string>
#include <string_view>

namespace harness
{

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// Code page 936 (simplified Chinese) bytes of a text, for byte-for-byte expectations on an
// ANSI program; a character that code page cannot hold is an error, not a '?'.
std::string ToCodePage936(std::wstring_view text);
// The text that code page 936 bytes stand for; an invalid byte sequence is an error.
std::wstring FromCodePage936(std::string_view bytes);

// A Unix path (as CMake gives it) made into the path Wine maps it to; other paths unchanged.
std::wstring WindowsPath(std::string_view path);

} // namespace harness

#pragma once
// Paths of the running program file.
#include <string>
#include <string_view>

// Full path of this process's program file.
std::wstring ProgramPath();

// The path with the extension of its file name replaced (or, without one, added);
// dots in folder names are not extensions.
std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension);

#pragma once
// Paths of the running program's and loaded modules' files.
#include <string>
#include <string_view>

#include <windows.h>

// Full path of a loaded module's file (null: the program's); empty when it cannot be read.
std::wstring ModuleFilePath(HMODULE module);

// Full path of this process's program file.
std::wstring ProgramPath();

// The full path of a (relative) path, of any length; empty when it cannot be made.
std::wstring FullPathName(const std::wstring& path);

// The path with the extension of its file name replaced (or, without one, added);
// dots in folder names are not extensions.
std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension);

#pragma once
// A message box that the program under test shows: found among its top-level dialogs by the
// static text control (id 0xFFFF) that every message box has.
#include <windows.h>
#include <optional>
#include <string>

namespace harness
{

struct MessageBoxWindow
{
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    std::string textBytes; // the text as an ANSI program's bytes (GetTextBytes)
    bool hasIcon = false;  // a visible SS_ICON static holding an icon
};

constexpr int kMessageBoxTextId = 0xFFFF;

// The visible message box of the process, if any.
std::optional<MessageBoxWindow> FindMessageBox(DWORD pid);

} // namespace harness

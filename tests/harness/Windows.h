#pragma once
// Finding and reading another process's windows.
#include <windows.h>
#include <string>
#include <vector>

namespace harness {

std::vector<HWND> TopLevelWindows(DWORD pid);
std::wstring ClassName(HWND hwnd);
bool IsDialogWindow(HWND hwnd); // window class #32770
// Messages to another process: a hung or vanished receiver is an error, not a hang.
LRESULT SendTo(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The window's text through WM_GETTEXT (marshalled across processes).
std::wstring GetText(HWND hwnd);

} // namespace harness

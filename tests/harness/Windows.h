#pragma once
// Finding and reading another process's windows.
#include <windows.h>
#include <string>
#include <vector>

namespace harness
{

std::vector<HWND> TopLevelWindows(DWORD pid);
std::wstring ClassName(HWND hwnd);
bool IsDialogWindow(HWND hwnd); // window class #32770
// The visible top-level dialogs of the process: its dialogs and its message boxes.
std::vector<HWND> VisibleDialogs(DWORD pid);
// Messages to another process: a receiver that does not answer within the timeout, or has
// vanished, is an error, not a hang.
constexpr DWORD kSendTimeoutMs = 10000;
LRESULT SendTo(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD timeoutMs = kSendTimeoutMs);
// The window's text through WM_GETTEXT (marshalled across processes).
std::wstring GetText(HWND hwnd, DWORD timeoutMs = kSendTimeoutMs);
// The same as ANSI bytes, converted in this process's code page; the test session runs
// every program in code page 936, so these are the bytes an ANSI program holds.
std::string GetTextBytes(HWND hwnd, DWORD timeoutMs = kSendTimeoutMs);
void SetText(HWND hwnd, const std::wstring& text);
void SetTextBytes(HWND hwnd, const std::string& bytes);

} // namespace harness

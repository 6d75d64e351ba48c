#include "tests/harness/MessageBoxWindow.h"

#include "tests/harness/Windows.h"

namespace harness
{

namespace
{

// Stops at the first match by returning FALSE; param points to the caller's bool, which stays
// untouched when no icon is found.
BOOL CALLBACK FindIcon(HWND child, LPARAM param) noexcept
{
    const auto style = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
    DWORD_PTR icon = 0;
    if (ClassName(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON && ::IsWindowVisible(child) &&
        ::SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_NORMAL, 5000, &icon) && icon != 0)
    {
        *reinterpret_cast<bool*>(param) = true;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::optional<MessageBoxWindow> FindMessageBox(DWORD pid)
{
    for (HWND hwnd : TopLevelWindows(pid))
    {
        // A dialog without this control is skipped, which tells message boxes from the program's
        // other dialogs.
        HWND text = ::GetDlgItem(hwnd, kMessageBoxTextId);
        if (!IsDialogWindow(hwnd) || !::IsWindowVisible(hwnd) || !text)
            continue;
        MessageBoxWindow box;
        box.hwnd = hwnd;
        box.owner = ::GetWindow(hwnd, GW_OWNER);
        box.text = GetText(text);
        box.textBytes = GetTextBytes(text);
        box.caption = GetText(hwnd);
        ::EnumChildWindows(hwnd, FindIcon, reinterpret_cast<LPARAM>(&box.hasIcon));
        return box;
    }
    return std::nullopt;
}

} // namespace harness

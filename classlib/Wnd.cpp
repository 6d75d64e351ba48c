#include "classlib/Wnd.h"

#include <string>

namespace
{
template <class C, class GetLength, class GetText>
void ReadText(CStringT<C>& text, GetLength getLength, GetText getText)
{
    // The extra element is for the terminating null, which the size passed to Windows must
    // include.
    std::basic_string<C> buffer(static_cast<std::size_t>(getLength()) + 1, C{});
    const int copied = getText(buffer.data(), static_cast<int>(buffer.size()));
    // The reported length can exceed the real one, so the copied count decides; an empty text or a
    // failure gives an empty string.
    buffer.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    text = CStringT<C>(std::basic_string_view<C>(buffer));
}
} // namespace

void CWnd::GetWindowText(CStringW& text) const
{
    ReadText(
        text, [&] { return ::GetWindowTextLengthW(m_hWnd); },
        [&](wchar_t* b, int n) { return ::GetWindowTextW(m_hWnd, b, n); });
}

void CWnd::GetWindowText(CStringA& text) const
{
    ReadText(
        text, [&] { return ::GetWindowTextLengthA(m_hWnd); },
        [&](char* b, int n) { return ::GetWindowTextA(m_hWnd, b, n); });
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) const noexcept
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

/*
 * Paints a minimised window's icon by hand.
 */
#include "classlib/MinimisedIcon.h"

#include "classlib/Handle.h"

bool PaintMinimisedIcon(const CWnd& wnd, HICON icon) noexcept
{
    if (!wnd.IsIconic())
        return false;
    // Begun only once the window is known to be iconic; BeginPaint validates the update region,
    // leaving default painting nothing to draw.
    PaintDc dc(wnd.m_hWnd);
    wnd.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.get()));
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    wnd.GetClientRect(&client);
    // Odd gaps round up: width 37 with a 32-pixel icon gives (5 + 1) / 2 = 3.
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIcon(dc.get(), x, y, icon);
    return true;
}

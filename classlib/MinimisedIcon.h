#pragma once
// A dialog program's icon, drawn in place of the dialog while it is minimised.
#include <windows.h>

#include "classlib/Wnd.h"

// For WM_PAINT: while `wnd` is minimised, erases its background and draws `icon` centred in
// its client area, and returns true. Otherwise paints nothing and returns false, so that
// the window's default painting follows.
bool PaintMinimisedIcon(const CWnd& wnd, HICON icon) noexcept;

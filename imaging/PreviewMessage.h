#pragma once
// The message a main dialog receives after a new preview is shown, so that it refreshes
// its controls from its data.
#include <windows.h>

constexpr UINT kPreviewShownMessage = WM_USER + 100;

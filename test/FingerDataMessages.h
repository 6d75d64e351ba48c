#pragma once
// The messages the ready events post to the main dialog, so that the Finger Data dialog
// opens from the dialog's message loop once the event handler has returned.
#include <windows.h>

inline constexpr UINT kShowTemplateDataMessage = WM_USER + 888;
inline constexpr UINT kShowFeatureDataMessage = WM_USER + 889;
static_assert(kShowTemplateDataMessage == 1912 && kShowFeatureDataMessage == 1913);

#pragma once
// A feature or template text as a ready event delivers it.
#include <windows.h>

#include <oleauto.h>

#include "classlib/String.h"

// Keeps a non-null `text` in `kept`, exactly (an empty text too, and every character up
// to the string's own length); a null text leaves `kept` as it was. Look at the event's
// own argument: a copied VARIANT turns a null string into an empty one. The ANSI form
// converts to the system ANSI code page.
void KeepEventText(BSTR text, CStringW& kept);
void KeepEventText(BSTR text, CStringA& kept);

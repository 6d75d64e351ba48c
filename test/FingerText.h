#pragma once
// A template or feature text as the main dialog keeps it: the ANSI copy that the log and the
// Finger Data dialog show and the operator may edit, beside the component's exact text,
// which may hold characters the ANSI code page lacks.
#include <windows.h>

#include <oleauto.h>

#include "classlib/String.h"

// A ready event's text: a non-null text replaces both copies (an empty one too); a null
// text keeps them.
void KeepFingerText(BSTR text, CStringA& ansi, CStringW& exact);

// The exact text behind what a Finger Data dialog gave back: the text it was opened with
// when the operator left that unchanged, otherwise the edited text itself.
CStringW ExactFingerText(const CStringA& returned, const CStringA& shown, const CStringW& shownExact);

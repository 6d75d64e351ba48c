#pragma once
// A template or feature text as the main dialog keeps it: the ANSI text that the log and the
// Finger Data dialog show and the operator may edit, and the component's exact text behind
// it, which may hold characters the ANSI code page lacks and is what a comparison sends.
#include <windows.h>

#include <oleauto.h>

#include <utility>

#include "classlib/String.h"

class FingerText
{
public:
    FingerText() = default;

    // A ready event's text: a non-null text replaces both forms (an empty one too); a null
    // text keeps them.
    void Keep(BSTR text);
    // What a Finger Data dialog that showed this text gives back when it ends holding
    // `returned`: this text itself when the operator left it unchanged, otherwise the edited
    // text, which is then its own exact text.
    FingerText Returned(const CStringA& returned) const;

    const CStringA& Ansi() const noexcept { return m_ansi; }
    const CStringW& Exact() const noexcept { return m_exact; }

private:
    FingerText(CStringA ansi, CStringW exact) : m_ansi(std::move(ansi)), m_exact(std::move(exact)) {}

    CStringA m_ansi;
    CStringW m_exact;
};

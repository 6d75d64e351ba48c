/*
 * Pairs a text's ANSI and exact forms, so that an unedited round trip through ANSI loses nothing.
 */
#include "test/FingerText.h"

#include "readerdialog/EventText.h"

void FingerText::Keep(BSTR text)
{
    KeepEventText(text, m_ansi);
    KeepEventText(text, m_exact);
}

FingerText FingerText::Returned(const CStringA& returned) const
{
    if (returned == m_ansi)
        return *this;
    return {returned, ToWide(returned.view())};
}

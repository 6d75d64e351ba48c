#include "test/FingerText.h"

#include "readerdialog/EventText.h"

void KeepFingerText(BSTR text, CStringA& ansi, CStringW& exact)
{
    KeepEventText(text, ansi);
    KeepEventText(text, exact);
}

CStringW ExactFingerText(const CStringA& returned, const CStringA& shown, const CStringW& shownExact)
{
    return returned == shown ? shownExact : ToWide(returned.view());
}

// The programs' handling of the component's texts.
#include "quorlcheck/ShownText.h"

#include <windows.h>

#include "quorlcheck/ComponentUnderCheck.h"

namespace quorlcheck
{
namespace
{

// Whether every character survives TestVemraQuorl's conversion to its code page (the
// programs convert as ToAnsi does: no flags, '?' for what the code page lacks).
bool FitsTestProgramCodePage(std::wstring_view text)
{
    BOOL usedDefault = FALSE;
    const int size = ::WideCharToMultiByte(kTestProgramCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                           0, nullptr, &usedDefault);
    return size > 0 && !usedDefault;
}

} // namespace

std::string ShownTextHandling(const CComBSTR& text)
{
    if (text.IsNull())
        return "null: the programs show an empty text";
    const std::wstring_view view = text.View();
    for (const wchar_t c : view)
        if (c < 0x20 || c == 0x7F)
            return Printf("holds the control character 0x%02X: the programs log it as it is (a carriage return or "
                          "line feed breaks the log line there)",
                          static_cast<unsigned>(c));
    if (!view.empty() && !FitsTestProgramCodePage(view))
        return Printf("holds characters that code page %u lacks: TestVemraQuorl, an ANSI program, shows them as ?",
                      kTestProgramCodePage);
    return {};
}

} // namespace quorlcheck

#include "quorlcheck/report/MarkupEscape.h"

#include "quorlcheck/report/Utf8Text.h"

namespace quorlcheck
{

namespace
{

// The reference that stands for a character, or empty when it stands for itself.
std::string_view ReferenceFor(char32_t c, bool attribute) noexcept
{
    switch (c)
    {
    case U'&':
        return "&amp;";
    case U'<':
        return "&lt;";
    case U'>':
        return "&gt;";
    case U'"':
        return "&quot;";
    case U'\'':
        return "&#39;";
    case U'\r':
        return "&#13;";
    case U'\n':
        return attribute ? "&#10;" : "";
    case U'\t':
        return attribute ? "&#9;" : "";
    default:
        return "";
    }
}

// Working in a single pass keeps the ampersands it writes from being escaped again. The extra
// eighth reserved is only an estimate; the string grows when needed.
std::string Escape(std::string_view text, bool attribute)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    ForEachShownCharacter(text, [&](char32_t c, std::string_view bytes) {
        const std::string_view reference = ReferenceFor(c, attribute);
        out.append(reference.empty() ? bytes : reference);
    });
    return out;
}

} // namespace

std::string EscapeText(std::string_view text)
{
    return Escape(text, false);
}
std::string EscapeAttribute(std::string_view text)
{
    return Escape(text, true);
}

} // namespace quorlcheck

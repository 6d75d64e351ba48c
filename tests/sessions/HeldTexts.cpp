#include "tests/sessions/HeldTexts.h"

#include "classlib/Bstr.h"
#include "quorlscript/Journal.h"
#include "quorlscript/Utf.h"

namespace sessions
{

namespace
{

using quorl::CtrlId;

// These three arrays are indexed by FingerKind's value, so their order must stay Template,
// Feature.
constexpr std::array<CtrlId, 2> kStart = {CtrlId::StartGetTemplate, CtrlId::StartGetFeature};
constexpr std::array<const char*, 2> kStartLine = {"StartGetTemplate", "StartGetFeature"};
constexpr std::array<const char*, 2> kReadyLine = {"Fire OnTemplateReady", "Fire OnFeatureReady"};

std::string Quote(const std::wstring& text)
{
    const CComBSTR bstr(text);
    return quorlscript::Journal::Quote(static_cast<BSTR>(bstr));
}

std::wstring Wide(const std::string& utf8)
{
    const std::u16string units = quorlscript::Utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

} // namespace

HeldTexts::HeldTexts(const quorlscript::Scenario& scenario, bool followed) : m_scenario(scenario), m_followed(followed)
{
}

std::optional<std::string> HeldTexts::Journal(const std::string& line)
{
    if (!m_followed)
        return std::nullopt;
    if (line == "Created")
        m_starts = {};
    for (size_t k = 0; k < 2; ++k)
    {
        if (line == kStartLine[k] && m_scenario.Result(kStart[k]) >= 0)
            ++m_starts[k];
        if (line == kReadyLine[k])
        {
            const auto kind = static_cast<FingerKind>(k);
            if (m_starts[k] == 0)
                Forget(kind); // an event no start of this object asked for: its text is not the runner's to know
            else if (const quorlscript::OptText& text =
                         m_scenario.ReadyText(k == 0, static_cast<size_t>(m_starts[k] - 1)))
                Held(kind) = Wide(*text);
            m_waiting.push_back({kind, Held(kind)});
        }
    }
    if (line.rfind("MatchTemplate ", 0) != 0)
        return std::nullopt;
    const Text& templ = Held(FingerKind::Template);
    const Text& feature = Held(FingerKind::Feature);
    if (!templ || !feature)
    {
        ++m_skipped;
        return std::nullopt;
    }
    ++m_checked;
    const std::string expected = "MatchTemplate " + Quote(*templ) + " " + Quote(*feature);
    if (line == expected)
        return std::nullopt;
    return "the comparison sent other texts than the program holds:\n  sent:     " + line + "\n  expected: " + expected;
}

std::optional<HeldTexts::Shown> HeldTexts::TakeShown()
{
    if (m_waiting.empty())
        return std::nullopt;
    Shown shown = m_waiting.front();
    m_waiting.pop_front();
    return shown;
}

void HeldTexts::WriteBack(FingerKind kind, Text text)
{
    Held(kind) = std::move(text);
}

} // namespace sessions

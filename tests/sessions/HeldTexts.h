#pragma once
// The template and feature texts a reader program holds, followed from the simulated reader's
// journal and the Finger Data dialogs the operator ends, and checked against the texts each
// comparison sends (the journal's MatchTemplate line).
//
// A ready event's non-null text replaces the held one, a null one keeps it (both programs
// start from an empty text). The n-th successful start of a kind delivers the scenario's n-th
// text of that kind. TestVemraQuorl also shows every ready event's text in a Finger Data
// dialog; when that dialog ends, its text goes back: the text it showed, or the edited text
// when it ended with OK and the edit differs. Where the runner cannot tell what the program
// holds (a ready event of the same kind while a dialog was ending, a dialog that showed
// another text than expected), that text is unknown and comparisons are not checked until
// the next ready event makes it known again.
#include "quorlscript/Scenario.h"

#include <array>
#include <deque>
#include <optional>
#include <string>

namespace sessions
{

enum class FingerKind
{
    Template,
    Feature
};

class HeldTexts
{
public:
    using Text = std::optional<std::wstring>; // none: unknown

    // `followed` false: nothing is checked (a recording, or events that never reach the program).
    HeldTexts(const quorlscript::Scenario& scenario, bool followed);

    // One journal line, in order; returns what is wrong when it is a comparison that sends
    // other texts than the program holds.
    std::optional<std::string> Journal(const std::string& line);

    // The next ready event that has not yet been given its Finger Data dialog, with the
    // text that dialog shows; none when no ready event is waiting.
    struct Shown
    {
        FingerKind kind;
        Text text;
    };
    std::optional<Shown> TakeShown();
    // A Finger Data dialog of `kind` ended and gave back `text` (none: unknown).
    void WriteBack(FingerKind kind, Text text);
    void Forget(FingerKind kind) { Held(kind).reset(); }

    bool Followed() const noexcept { return m_followed; }
    int ComparisonsChecked() const noexcept { return m_checked; }
    int ComparisonsSkipped() const noexcept { return m_skipped; }

private:
    Text& Held(FingerKind kind) { return m_held[static_cast<size_t>(kind)]; }

    const quorlscript::Scenario& m_scenario;
    bool m_followed;
    std::array<Text, 2> m_held{std::wstring(), std::wstring()};
    std::array<int, 2> m_starts{}; // successful starts of each kind on the current object
    std::deque<Shown> m_waiting;   // ready events whose dialog has not been seen yet
    int m_checked = 0;
    int m_skipped = 0;
};

} // namespace sessions

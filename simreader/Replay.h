#pragma once
// Follows a recording's script: matches each call the program makes with the recorded one
// and says which event is due next. A call that departs from the script leaves it where it
// is; the script resumes at the next call that matches (see README.md, "Replay").
#include "quorlscript/Scenario.h"

#include <string>
#include <vector>

namespace simreader
{

// The simulated reader speaks the session-script format.
using namespace quorlscript;

class Replay
{
public:
    explicit Replay(const std::vector<ScriptEntry>& script) noexcept : m_script(script) {}

    bool Active() const noexcept { return !m_script.empty(); }
    // Position in the script: changes whenever an entry is taken or passed over.
    size_t Position() const noexcept { return m_next; }

    // The recorded call that answers the call with this journal line, or null for a
    // departure. notes receives a journal line for every entry passed over to reach it.
    const ScriptCall* Call(const std::string& line, std::vector<std::string>& notes);
    // The event the script stands at, unless an event is being handled.
    const ScriptEvent* DueEvent() const noexcept;
    // Takes the due event; the calls made until EndEvent are matched with the calls the
    // recording made inside it.
    void BeginEvent() noexcept;
    // The recorded calls inside the event that the program did not make are passed over.
    void EndEvent(std::vector<std::string>& notes);

private:
    const ScriptCall* CallAt(size_t index) const noexcept;
    bool IsInEventCall(size_t index) const noexcept;
    bool IsTopCall(size_t index) const noexcept;
    const ScriptCall* Take(size_t index, std::vector<std::string>& notes);

    const std::vector<ScriptEntry>& m_script;
    size_t m_next = 0;
    bool m_inEvent = false;
};

} // namespace simreader

#include "simreader/Replay.h"

namespace simreader
{

const ScriptCall* Replay::CallAt(size_t index) const noexcept
{
    return index < m_script.size() ? std::get_if<ScriptCall>(&m_script[index]) : nullptr;
}

bool Replay::IsInEventCall(size_t index) const noexcept
{
    const ScriptCall* call = CallAt(index);
    return call && call->inEvent;
}

bool Replay::IsTopCall(size_t index) const noexcept
{
    const ScriptCall* call = CallAt(index);
    return call && !call->inEvent;
}

const ScriptCall* Replay::Take(size_t index, std::vector<std::string>& notes)
{
    for (; m_next < index; ++m_next)
    {
        const ScriptEntry& passed = m_script[m_next];
        if (auto* call = std::get_if<ScriptCall>(&passed))
            notes.push_back("Missed " + call->JournalLine());
        else
            notes.push_back("Skipped " + std::get<ScriptEvent>(passed).JournalLine());
    }
    ++m_next;
    return CallAt(index);
}

const ScriptCall* Replay::Call(const std::string& line, std::vector<std::string>& notes)
{
    if (m_inEvent)
    {
        // Inside an event only the calls recorded inside it answer.
        for (size_t i = m_next; IsInEventCall(i); ++i)
            if (CallAt(i)->JournalLine() == line)
                return Take(i, notes);
        return nullptr;
    }
    // Events not fired yet came before the next call in the recording: a program that
    // makes that call now has gone past them.
    size_t i = m_next;
    while (i < m_script.size() && !IsTopCall(i))
        ++i;
    // Among the calls the program made in a row, one it leaves out is passed over.
    for (; IsTopCall(i); ++i)
        if (CallAt(i)->JournalLine() == line)
            return Take(i, notes);
    return nullptr;
}

const ScriptEvent* Replay::DueEvent() const noexcept
{
    if (m_inEvent || m_next >= m_script.size())
        return nullptr;
    return std::get_if<ScriptEvent>(&m_script[m_next]);
}

void Replay::BeginEvent() noexcept
{
    if (DueEvent())
    {
        ++m_next;
        m_inEvent = true;
    }
}

void Replay::EndEvent(std::vector<std::string>& notes)
{
    m_inEvent = false;
    size_t end = m_next;
    while (IsInEventCall(end))
        ++end;
    for (; m_next < end; ++m_next)
        notes.push_back("Missed " + CallAt(m_next)->JournalLine());
}

} // namespace simreader

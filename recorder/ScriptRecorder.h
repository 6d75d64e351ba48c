#pragma once
// Writes a session's script to its recording file, in the order a replay follows it: a
// call when it returns (with its out-values), an event when it arrives (with its delay).
// Whatever happens while a call is still running (an event fired inside it, the calls made
// in that event) is written after that call, with no delay.
#include "quorlscript/Journal.h"
#include "quorlscript/Scenario.h"
#include "classlib/Handle.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace recorder
{

class ScriptRecorder
{
public:
    // Creates the file (an existing one is not overwritten); an empty path records nothing.
    // A file that cannot be created or written is reported once through the journal.
    ScriptRecorder(const std::wstring& path, const quorlscript::Journal& journal, bool redacted) noexcept;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // A call starts; returns whether it is made while an event is being handled.
    bool BeginCall() noexcept;
    // The call has returned; call is null when its record could not be made.
    void EndCall(const quorlscript::ScriptCall* call) noexcept;
    bool InEvent() noexcept;
    // A call whose return is never seen (a forwarded slot).
    void Unreturned(const quorlscript::ScriptCall& call) noexcept;

    // An event arrives (its delay is filled in here), then is handled by the program.
    void BeginEvent(quorlscript::ScriptEvent* event) noexcept;
    void EndEvent() noexcept;

private:
    void Add(std::string line);
    void Write(std::string_view line) noexcept;
    // The file cannot be written (action: "create", "write"): said once in the journal.
    void Fail(const char* action) noexcept;
    static double NowMs() noexcept;

    std::recursive_mutex m_lock;
    const quorlscript::Journal& m_journal;
    UniqueFileHandle m_file;
    bool m_failed = false;
    int m_callDepth = 0;
    int m_eventDepth = 0;
    std::vector<std::string> m_deferred; // lines waiting for the running call to return
    double m_mark;                       // when the last call returned or event was handled
};

} // namespace recorder

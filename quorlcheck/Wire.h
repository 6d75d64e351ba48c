#pragma once
// The line format between the checker's worker process and its front process. The worker
// writes one line per message, as it happens, so that what it said before a crash or a hang
// reaches the front: a step's start, every component call it is about to make and its answer,
// the step's evidence, timings, images and verdict, and the step's end.
//
//   <tag>\t<field>\t<field>...\n
//
// Fields are UTF-8 with backslash, tab, CR, LF and other control characters escaped
// (\\ \t \r \n \xHH). Portable: no Windows headers, so it is tested natively.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorlcheck/report/CheckReport.h"

namespace quorlcheck::wire
{

enum class Tag
{
    Component,   // what is checked (one line, before the first step)
    Begin,       // id, group, title: a step starts
    About,       // method: the worker is about to call it
    Answered,    // method, milliseconds: the call came back
    Waiting,     // what, seconds: the worker waits that long at most for the component's events
    Evidence,    // text
    Timing,      // what, milliseconds
    Rate,        // what, per second
    Image,       // label, saved file, width, height, gray pixels as hex
    Verdict,     // verdict word, message
    End,         // seconds: the step ends
    SetupFailed, // reason: the steps that follow cannot run
    Crash,       // exception code in hex: the worker's last words
    Done,        // every step ran
    // What the check knows, kept by the front and handed to each new worker (Findings.h):
    Event, // during, id, flags, named, thread, circumstances, milliseconds, then type and value
           // of each argument: an event the worker took from the component
    Kept,  // name, value: a finding later steps use (the template, the reader's code, ...)
    Lost,  // step, needs, reason: a step (needs 0) or a setup for it (its needs) was lost
};

struct Message
{
    Tag tag;
    std::vector<std::string> fields;
};

std::string_view TagName(Tag tag) noexcept;
std::string_view VerdictName(Verdict verdict) noexcept;
std::optional<Verdict> VerdictFromName(std::string_view name) noexcept;

std::string Escape(std::string_view text);
// The text of an escaped field; nothing when an escape is malformed.
std::optional<std::string> Unescape(std::string_view field);

// One line, with its line end.
std::string Encode(const Message& message);
// A line without its line end; nothing when the tag is unknown or a field malformed.
std::optional<Message> Decode(std::string_view line);

// A number field (milliseconds, seconds, rates), with three decimals; and its value back
// (nothing when the field is no number).
std::string Number(double value);
std::optional<double> NumberOf(const std::string& field);

// The lines of one image (the Image message).
Message ImageMessage(const CapturedImage& image);

// An event as the worker's sink recorded it, in portable terms: texts are UTF-8 in which an
// unpaired surrogate keeps its three bytes, so that every text comes back unit for unit.
struct SeenEvent
{
    struct Arg
    {
        unsigned type = 0;               // its VARTYPE
        std::optional<long long> number; // its value when it has one
        std::optional<std::string> text; // its text when it is a string (nothing: null)
    };
    std::string during; // the step that took it
    long long id = 0;   // the dispatch id
    unsigned flags = 0;
    unsigned namedArgs = 0;
    unsigned long long thread = 0;
    bool onConnectingThread = false;
    bool insideCall = false;
    bool fromMessageLoop = false;
    double atMilliseconds = 0;
    std::vector<Arg> args;
};

Message EventMessage(const SeenEvent& event);
// The event of an Event message; nothing when a field is malformed.
std::optional<SeenEvent> EventFromMessage(const Message& message);

// Builds the report's steps from the worker's lines, and remembers where the worker was
// (the open step, the call it had not come back from) for the front's verdict on a crash
// or a hang.
class StepAssembler
{
public:
    // Takes one decoded message. False: a message that does not fit where it came (evidence
    // outside a step, a malformed number or image).
    bool Take(const Message& message);

    // The step that has begun and not ended, if any.
    const StepResult* Open() const noexcept { return m_open ? &*m_open : nullptr; }
    // The method called and not yet answered, empty when none.
    const std::string& PendingCall() const noexcept { return m_pendingCall; }
    // The steps that ended, in order.
    const std::vector<StepResult>& Finished() const noexcept { return m_finished; }
    const std::string& Component() const noexcept { return m_component; }
    const std::string& SetupFailure() const noexcept { return m_setupFailure; }
    bool IsDone() const noexcept { return m_done; }
    // The exception code the worker reported before it died, 0 for none.
    std::uint32_t CrashCode() const noexcept { return m_crash; }

    // Ends the open step as failed with `message` (a crash or hang the front saw).
    void FailOpen(const std::string& message, double seconds);

private:
    std::optional<StepResult> m_open;
    std::string m_pendingCall;
    std::vector<StepResult> m_finished;
    std::string m_component;
    std::string m_setupFailure;
    bool m_done = false;
    std::uint32_t m_crash = 0;
};

} // namespace quorlcheck::wire

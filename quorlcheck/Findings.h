#pragma once
// What the check knows, owned by the front process: every call's latency (from the worker's
// answered lines), every event a worker took from the component, what the steps found that
// later steps use (the template, the feature, the reader's code, ...) and what was lost. Each
// new worker is handed all of it, so that a crash costs the step it happened in and nothing
// that the steps before it found. Portable: tested natively.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorlcheck/Wire.h"

namespace quorlcheck::wire
{

// A finding that later steps use (a Kept line's name).
enum class Finding
{
    Template,   // OnTemplateReady's text (UTF-8, unpaired surrogates kept)
    Feature,    // OnFeatureReady's text
    DeviceCode, // GetDeviceCode of the open reader
    Codes,      // EnumDevices' codes, up to the count, blank-separated
    Connected,  // "1": a worker connected the event sink (on its main thread, as every worker does)
};

std::string_view FindingName(Finding finding) noexcept;
std::optional<Finding> FindingFromName(std::string_view name) noexcept;

// A step, or the setup for it, that a worker was lost in.
struct Loss
{
    std::string step;
    unsigned needs = 0; // the setup's needs (Steps.h); 0 with `setup` false: the step itself
    bool setup = false;
    std::string reason; // as the report says it
};

struct CallTime
{
    std::string name;
    double milliseconds = 0;
};

Message KeptMessage(Finding finding, std::string value);
Message LostMessage(const Loss& loss);

class Findings
{
public:
    // Takes one of a worker's messages: answered, event, kept and lost lines are kept, the
    // others ignored. False: a malformed one.
    bool Take(const Message& message);
    void Lose(Loss loss) { m_losses.push_back(std::move(loss)); }

    const std::vector<CallTime>& Calls() const noexcept { return m_calls; }
    const std::vector<SeenEvent>& Events() const noexcept { return m_events; }
    const std::vector<Loss>& Losses() const noexcept { return m_losses; }
    // The latest value kept of a finding.
    std::optional<std::string> Value(Finding finding) const;
    bool Empty() const noexcept { return m_calls.empty() && m_events.empty() && m_kept.empty() && m_losses.empty(); }

    // A lost setup that a step with `needs` would need again (it needs at least as much);
    // nullptr when none.
    const Loss* SetupLostFor(unsigned needs) const noexcept;
    // The loss of step `id` (in it or while setting up for it); nullptr when it was not lost.
    const Loss* StepLost(std::string_view id) const noexcept;

    // Everything as lines (what a new worker is handed), and back: nothing when a line is
    // malformed.
    std::string Handover() const;
    static std::optional<Findings> FromHandover(std::string_view text);

private:
    std::vector<CallTime> m_calls;
    std::vector<SeenEvent> m_events;
    std::map<Finding, std::string> m_kept;
    std::vector<Loss> m_losses;
};

} // namespace quorlcheck::wire

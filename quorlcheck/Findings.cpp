// What the check knows, kept and handed over.
#include "quorlcheck/Findings.h"

#include <charconv>
#include <utility>

namespace quorlcheck::wire
{
namespace
{

constexpr std::pair<Finding, std::string_view> kFindingNames[] = {
    {Finding::Template, "template"}, {Finding::Feature, "feature"},     {Finding::DeviceCode, "device_code"},
    {Finding::Codes, "codes"},       {Finding::Connected, "connected"},
};

// A Lost line's needs field for the step itself.
constexpr std::string_view kTheStep = "-";

} // namespace

std::string_view FindingName(Finding finding) noexcept
{
    for (const auto& [value, name] : kFindingNames)
        if (value == finding)
            return name;
    return {};
}

std::optional<Finding> FindingFromName(std::string_view name) noexcept
{
    for (const auto& [value, word] : kFindingNames)
        if (word == name)
            return value;
    return std::nullopt;
}

Message KeptMessage(Finding finding, std::string value)
{
    return {Tag::Kept, {std::string(FindingName(finding)), std::move(value)}};
}

Message LostMessage(const Loss& loss)
{
    return {Tag::Lost, {loss.step, loss.setup ? std::to_string(loss.needs) : std::string(kTheStep), loss.reason}};
}

bool Findings::Take(const Message& message)
{
    const auto& f = message.fields;
    switch (message.tag)
    {
    case Tag::Answered: {
        const auto ms = NumberOf(f[1]);
        if (!ms)
            return false;
        m_calls.push_back({f[0], *ms});
        return true;
    }
    case Tag::Event: {
        std::optional<SeenEvent> event = EventFromMessage(message);
        if (!event)
            return false;
        m_events.push_back(std::move(*event));
        return true;
    }
    case Tag::Kept: {
        const auto finding = FindingFromName(f[0]);
        if (!finding)
            return false;
        m_kept[*finding] = f[1];
        return true;
    }
    case Tag::Lost: {
        Loss loss{f[0], 0, f[1] != kTheStep, f[2]};
        if (loss.setup)
        {
            const auto [end, error] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), loss.needs);
            if (error != std::errc() || end != f[1].data() + f[1].size())
                return false;
        }
        m_losses.push_back(std::move(loss));
        return true;
    }
    default:
        return true;
    }
}

std::optional<std::string> Findings::Value(Finding finding) const
{
    const auto found = m_kept.find(finding);
    if (found == m_kept.end())
        return std::nullopt;
    return found->second;
}

const Loss* Findings::SetupLostFor(unsigned needs) const noexcept
{
    for (const Loss& loss : m_losses)
        if (loss.setup && loss.needs != 0 && (needs & loss.needs) == loss.needs)
            return &loss;
    return nullptr;
}

const Loss* Findings::StepLost(std::string_view id) const noexcept
{
    for (const Loss& loss : m_losses)
        if (loss.step == id)
            return &loss;
    return nullptr;
}

std::string Findings::Handover() const
{
    std::string text;
    for (const CallTime& call : m_calls)
        text += Encode({Tag::Answered, {call.name, Number(call.milliseconds)}});
    for (const SeenEvent& event : m_events)
        text += Encode(EventMessage(event));
    for (const auto& [finding, value] : m_kept)
        text += Encode(KeptMessage(finding, value));
    for (const Loss& loss : m_losses)
        text += Encode(LostMessage(loss));
    return text;
}

std::optional<Findings> Findings::FromHandover(std::string_view text)
{
    Findings findings;
    while (!text.empty())
    {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt; // every line ends: a cut file is refused
        const auto message = Decode(text.substr(0, newline));
        text.remove_prefix(newline + 1);
        if (!message || !findings.Take(*message))
            return std::nullopt;
        if (message->tag != Tag::Answered && message->tag != Tag::Event && message->tag != Tag::Kept &&
            message->tag != Tag::Lost)
            return std::nullopt;
    }
    return findings;
}

} // namespace quorlcheck::wire

// A running step's reports.
#include "quorlcheck/StepScope.h"

namespace quorlcheck
{
namespace
{

// How much a verdict weighs against another.
int Weight(Verdict verdict) noexcept
{
    switch (verdict)
    {
    case Verdict::Pass:
        return 0;
    case Verdict::Deviation:
        return 1;
    case Verdict::Skipped:
        return 2;
    case Verdict::Failure:
        return 3;
    }
    return 3;
}

} // namespace

StepScope::StepScope(Channel& channel, const StepDef& step, double (*clock)())
    : m_channel(channel), m_clock(clock), m_start(clock())
{
    // The begin message has to be the first one of the step, since the receiving side refuses
    // evidence and results while no step is open.
    m_channel.Send(wire::Tag::Begin, {std::string(step.id), std::string(step.group), std::string(step.title)});
}

StepScope::~StepScope()
{
    // The verdict goes out before the end, because the end closes the step at the receiver. The
    // clock counts milliseconds: 2500 elapsed are sent as 2.500 seconds.
    m_channel.Send(wire::Tag::Verdict, {std::string(wire::VerdictName(m_verdict)), m_message});
    m_channel.Send(wire::Tag::End, {wire::Number((m_clock() - m_start) / 1000.0)});
}

void StepScope::Evidence(std::string line)
{
    m_channel.Send(wire::Tag::Evidence, {std::move(line)});
}

void StepScope::Timing(std::string what, double milliseconds)
{
    m_channel.Send(wire::Tag::Timing, {std::move(what), wire::Number(milliseconds)});
}

void StepScope::Rate(std::string what, double perSecond)
{
    m_channel.Send(wire::Tag::Rate, {std::move(what), wire::Number(perSecond)});
}

void StepScope::Image(const CapturedImage& image)
{
    m_channel.Send(wire::ImageMessage(image));
}

void StepScope::Find(Verdict verdict, const std::string& why)
{
    if (Weight(verdict) > Weight(m_verdict))
    {
        m_verdict = verdict;
        m_message = why;
    }
    else if (verdict == m_verdict && verdict != Verdict::Pass && m_message.find(why) == std::string::npos)
    {
        m_message += "; " + why;
    }
}

} // namespace quorlcheck

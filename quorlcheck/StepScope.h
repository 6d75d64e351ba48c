#pragma once
// One running step in the worker: what it reports goes to the front as it happens; its
// verdict is the worst of what it found (a failure outweighs a deviation, which outweighs a
// pass), each finding's reason kept in its message.
#include <string>

#include "quorlcheck/Channel.h"
#include "quorlcheck/Steps.h"

namespace quorlcheck
{

class StepScope
{
public:
    StepScope(Channel& channel, const StepDef& step, double (*clock)());
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
    // Sends the verdict and the end.
    ~StepScope();

    void Evidence(std::string line);
    void Timing(std::string what, double milliseconds);
    void Rate(std::string what, double perSecond);
    void Image(const CapturedImage& image);

    void Fail(const std::string& why) { Find(Verdict::Failure, why); }
    void Deviate(const std::string& why) { Find(Verdict::Deviation, why); }
    // Not run (the operator skipped it, or what it needs is missing); a failure found first stays.
    void Skip(const std::string& why) { Find(Verdict::Skipped, why); }

    Verdict Current() const noexcept { return m_verdict; }
    Channel& Out() noexcept { return m_channel; }

private:
    void Find(Verdict verdict, const std::string& why);

    Channel& m_channel;
    double (*m_clock)();
    double m_start;
    Verdict m_verdict = Verdict::Pass;
    std::string m_message;
};

} // namespace quorlcheck

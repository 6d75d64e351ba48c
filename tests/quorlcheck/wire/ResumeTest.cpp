// The front's policy after a lost worker, over the checker's own step table: each kind of loss
// at each step gives the step's verdict with the loss in words, tells the next worker what was
// lost, and resumes after it; a lost setup stands for every later step that needs as much; an
// interrupted check reports what ran and says the rest did not; a skipped step names the lost
// step that would have made what it misses.
#include "quorlcheck/Resume.h"

#include <gtest/gtest.h>

#include <set>

namespace quorlcheck
{
namespace
{

using wire::Finding;

// One kind of loss, and how the report words it.
struct LossKind
{
    const char* name;
    WorkerLoss loss;
    std::string reason;
};

const LossKind kLosses[] = {
    {"crash in a call",
     {false, false, 0, "GetSensorCount", "", 0xC0000005, 0xC0000005},
     "the component crashed in GetSensorCount (exception 0xC0000005)"},
    {"crash while waiting",
     {false, false, 0, "", "OnTemplateReady", 0xC0000005, 0xC0000005},
     "the component crashed (exception 0xC0000005) while the checker waited for OnTemplateReady"},
    {"crash with no word of where",
     {false, false, 0, "", "", 0xC0000374, 0xC0000374},
     "the component crashed (exception 0xC0000374)"},
    {"hang in a call", {true, false, 3, "OpenDeviceEx", "", 0, 1}, "no answer from OpenDeviceEx within 3 s"},
    {"hang in a wait",
     {true, false, 13.4, "", "OnFeatureReady", 0, 1},
     "no answer from the component within 13 s (waiting for OnFeatureReady)"},
    {"hang between lines", {true, false, 12.5, "", "", 0, 1}, "no answer from the component within 13 s"},
    {"early end", {false, false, 0, "", "", 0, 0x51C0}, "the worker ended early with exit code 0x000051C0"},
};

StepResult Opened(const StepDef& step)
{
    StepResult open;
    open.id = step.id;
    open.group = step.group;
    open.title = step.title;
    open.verdict = Verdict::Deviation; // what it had found before it was lost
    open.message = "found before";
    open.evidence = {"a call -> 0x00000000"};
    open.seconds = 1.5;
    return open;
}

TEST(QuorlcheckResumeTest, ALossInAStepFailsItAndResumesAfterIt)
{
    const auto steps = AllSteps();
    for (const LossKind& kind : kLosses)
    {
        EXPECT_EQ(LossReason(kind.loss), kind.reason) << kind.name;
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE(std::string(kind.name) + " in " + std::string(steps[i].id));
            const Resumption after = AfterLoss(steps, kind.loss, Opened(steps[i]), i);
            ASSERT_EQ(after.steps.size(), 1u);
            const StepResult& step = after.steps[0];
            EXPECT_EQ(step.id, steps[i].id);
            EXPECT_EQ(step.verdict, Verdict::Failure);
            EXPECT_EQ(step.message, kind.reason);
            EXPECT_EQ(step.evidence, std::vector<std::string>{"a call -> 0x00000000"}) << "what it said stays";
            ASSERT_TRUE(after.loss);
            EXPECT_EQ(after.loss->step, steps[i].id);
            EXPECT_FALSE(after.loss->setup) << "its setup is tried again";
            EXPECT_EQ(after.loss->reason, kind.reason);
            EXPECT_EQ(after.next, i + 1);
        }
    }
}

TEST(QuorlcheckResumeTest, ALossInASetupSkipsTheStepsThatNeedAsMuch)
{
    const auto steps = AllSteps();
    for (const LossKind& kind : kLosses)
    {
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE(std::string(kind.name) + " while setting up for " + std::string(steps[i].id));
            const Resumption after = AfterLoss(steps, kind.loss, std::nullopt, i);
            const std::string why = kind.reason + " while setting up for " + std::string(steps[i].id);
            ASSERT_EQ(after.steps.size(), 1u);
            EXPECT_EQ(after.steps[0].id, steps[i].id);
            EXPECT_EQ(after.steps[0].verdict, Verdict::Skipped);
            EXPECT_EQ(after.steps[0].message, why);
            ASSERT_TRUE(after.loss);
            EXPECT_TRUE(after.loss->setup);
            EXPECT_EQ(after.loss->needs, steps[i].needs);
            EXPECT_EQ(after.next, i + 1);
            // The next worker skips every later step that needs at least as much, with the reason.
            wire::Findings findings;
            findings.Lose(*after.loss);
            for (std::size_t j = i + 1; j < steps.size(); ++j)
            {
                const wire::Loss* lost = findings.SetupLostFor(steps[j].needs);
                const bool needsAsMuch =
                    steps[i].needs != kNothing && (steps[j].needs & steps[i].needs) == steps[i].needs;
                EXPECT_EQ(lost != nullptr, needsAsMuch) << steps[j].id;
                if (lost)
                {
                    EXPECT_EQ(lost->reason, why);
                }
            }
        }
    }
}

// The later steps a lost setup takes with it, by name: what the table's needs mean.
TEST(QuorlcheckResumeTest, WhatALostSetupTakesWithIt)
{
    const auto steps = AllSteps();
    const auto skippedAfter = [&](std::string_view id) {
        std::set<std::string> skipped;
        std::size_t i = 0;
        while (i < steps.size() && steps[i].id != id)
            ++i;
        const Resumption after = AfterLoss(steps, kLosses[0].loss, std::nullopt, i);
        wire::Findings findings;
        findings.Lose(*after.loss);
        for (std::size_t j = after.next; j < steps.size(); ++j)
            if (findings.SetupLostFor(steps[j].needs))
                skipped.insert(std::string(steps[j].id));
        return skipped;
    };
    EXPECT_EQ(skippedAfter("opening.details"),
              (std::set<std::string>{"enrolment.template", "capture.feature", "closing.sample"}));
    EXPECT_EQ(skippedAfter("enrolment.template"), (std::set<std::string>{"capture.feature"}));
    EXPECT_EQ(skippedAfter("opening.by_model"), (std::set<std::string>{"opening.test_program", "closing.release"}));
    EXPECT_EQ(skippedAfter("images.swipes"), std::set<std::string>{}) << "it needs nothing set up";
}

TEST(QuorlcheckResumeTest, AnInterruptedCheckReportsWhatRanAndSaysTheRestDidNot)
{
    const auto steps = AllSteps();
    WorkerLoss interrupted;
    interrupted.interrupted = true;
    interrupted.pendingCall = "StartGetTemplate"; // where it was does not make it a failure
    for (std::size_t i = 0; i <= steps.size(); ++i)
    {
        for (const bool inStep : {true, false})
        {
            if (inStep && i == steps.size())
                continue;
            SCOPED_TRACE(std::to_string(i) + (inStep ? " in the step" : " before it"));
            const Resumption after =
                AfterLoss(steps, interrupted, inStep ? std::optional<StepResult>(Opened(steps[i])) : std::nullopt, i);
            EXPECT_FALSE(after.loss);
            EXPECT_EQ(after.next, steps.size()) << "no worker after it";
            ASSERT_EQ(after.steps.size(), steps.size() - i);
            for (std::size_t j = i; j < steps.size(); ++j)
            {
                const StepResult& step = after.steps[j - i];
                EXPECT_EQ(step.id, steps[j].id);
                EXPECT_EQ(step.verdict, Verdict::Skipped);
                EXPECT_EQ(step.message, inStep && j == i ? "interrupted (Ctrl+C) during this step"
                                                         : "not run: the check was interrupted (Ctrl+C)");
            }
            if (inStep)
            {
                EXPECT_EQ(after.steps[0].evidence, std::vector<std::string>{"a call -> 0x00000000"});
            }
        }
    }
}

TEST(QuorlcheckResumeTest, NothingIsLostAfterTheLastStep)
{
    const Resumption after = AfterLoss(AllSteps(), kLosses[0].loss, std::nullopt, AllSteps().size());
    EXPECT_TRUE(after.steps.empty());
    EXPECT_FALSE(after.loss);
    EXPECT_EQ(after.next, AllSteps().size());
}

TEST(QuorlcheckResumeTest, ASkippedStepNamesTheLostStepThatWouldHaveMadeWhatItMisses)
{
    wire::Findings findings;
    findings.Lose({"capture.feature", 0, false, "the component crashed in StartGetFeature (exception 0xC0000005)"});
    const auto missing = [](std::set<Finding> missed) {
        return [missed](Finding finding) { return missed.count(finding) != 0; };
    };
    struct Case
    {
        const char* step;
        std::set<Finding> missed;
        std::string named;
    };
    const Case cases[] = {
        {"comparison.match",
         {Finding::Feature},
         "capture.feature was lost: the component crashed in StartGetFeature (exception 0xC0000005)"},
        {"comparison.match",
         {Finding::Template, Finding::Feature},
         "capture.feature was lost: the component crashed in StartGetFeature (exception 0xC0000005)"},
        {"comparison.match", {Finding::Template}, ""}, // what it misses was not the lost step's to make
        {"comparison.mismatch", {Finding::Template, Finding::Feature}, ""}, // it uses no feature
        {"comparison.match", {}, ""},
        {"closing.release", {Finding::Feature}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LostMakers(c.step, missing(c.missed), findings), c.named) << c.step << " " << c.missed.size();

    findings.Lose({"enrolment.template", kEventsAndReader, true,
                   "no answer from AutoSelectDevice within 3 s while setting up for enrolment.template"});
    EXPECT_EQ(LostMakers("comparison.match", missing({Finding::Template, Finding::Feature}), findings),
              "enrolment.template was lost: no answer from AutoSelectDevice within 3 s while setting up for "
              "enrolment.template; capture.feature was lost: the component crashed in StartGetFeature (exception "
              "0xC0000005)");
}

TEST(QuorlcheckResumeTest, EveryFindingComesFromAStepOfTheTable)
{
    for (const Finding finding :
         {Finding::Template, Finding::Feature, Finding::DeviceCode, Finding::Codes, Finding::Connected})
    {
        bool found = false;
        for (const StepDef& step : AllSteps())
            found = found || step.id == MakerOf(finding);
        EXPECT_TRUE(found) << wire::FindingName(finding);
    }
}

} // namespace
} // namespace quorlcheck

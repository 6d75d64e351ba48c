// --steps over the checker's own step table: what runs, what is reported, and what is refused.
#include "quorlcheck/StepSelection.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using quorlcheck::AllSteps;
using quorlcheck::SelectSteps;
using quorlcheck::StepRole;

std::set<std::string> With(const quorlcheck::StepSelection& selection, StepRole role)
{
    std::set<std::string> ids;
    const auto steps = AllSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (selection.roles[i] == role)
            ids.insert(std::string(steps[i].id));
    return ids;
}

struct SelectionRow
{
    const char* name;
    const char* patterns;
    std::set<std::string> reported;
    std::set<std::string> silent;
};

class StepSelectionTest : public testing::TestWithParam<SelectionRow>
{
};

TEST_P(StepSelectionTest, ReportsWhatWasAskedForAndRunsWhatItJudgesFirst)
{
    const SelectionRow& row = GetParam();
    const auto selection = SelectSteps(AllSteps(), row.patterns);
    EXPECT_EQ(selection.error, "");
    EXPECT_EQ(With(selection, StepRole::Reported), row.reported);
    EXPECT_EQ(With(selection, StepRole::Silent), row.silent);
    EXPECT_EQ(selection.ReportedCount(), row.reported.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StepSelectionTest,
    testing::Values(SelectionRow{"BeforeTheEnumerationNothingMore",
                                 "identity.*",
                                 {"identity.class", "identity.interfaces", "identity.typelib", "identity.events",
                                  "identity.connection_point"},
                                 {}},
                    SelectionRow{
                        "AfterItTheEnumerationFirst", "opening.details", {"opening.details"}, {"enumeration.count"}},
                    SelectionRow{"AComparisonBringsItsTexts",
                                 "comparison.match",
                                 {"comparison.match"},
                                 {"enumeration.count", "enrolment.template", "capture.feature"}},
                    SelectionRow{"AMismatchOnlyTheTemplate",
                                 "comparison.mismatch",
                                 {"comparison.mismatch"},
                                 {"enumeration.count", "enrolment.template"}},
                    SelectionRow{"TheImagesTheirSwipes",
                                 "images.swipes",
                                 {"images.swipes"},
                                 {"enumeration.count", "enrolment.template", "capture.feature"}},
                    SelectionRow{"NamesTheirCodes", "enumeration.names", {"enumeration.names"}, {"enumeration.count"}},
                    SelectionRow{"AModelByTheSortedNames",
                                 "opening.by_model",
                                 {"opening.by_model"},
                                 {"enumeration.count", "enumeration.names"}},
                    SelectionRow{"AskedForIsReportedThoughAnotherNeedsIt",
                                 "comparison.match, enrolment.template",
                                 {"comparison.match", "enrolment.template"},
                                 {"enumeration.count", "capture.feature"}},
                    SelectionRow{"APatternTakesAGroup",
                                 "closing.*",
                                 {"closing.sample", "closing.release", "closing.uninitialise"},
                                 {"enumeration.count"}},
                    SelectionRow{"AStarAtTheFront", "*.template", {"enrolment.template"}, {"enumeration.count"}}),
    [](const testing::TestParamInfo<SelectionRow>& info) { return std::string(info.param.name); });

TEST(StepSelection, NoPatternsRunsAndReportsEveryStep)
{
    for (const char* patterns : {"", "  "})
    {
        const auto selection = SelectSteps(AllSteps(), patterns);
        EXPECT_EQ(selection.error, "");
        EXPECT_EQ(selection.ReportedCount(), AllSteps().size());
    }
}

TEST(StepSelection, APatternThatNamesNoStepIsRefused)
{
    EXPECT_EQ(SelectSteps(AllSteps(), "opening.details,openin.details").error, "no step matches \"openin.details\"");
    EXPECT_EQ(SelectSteps(AllSteps(), "opening.details,").error, "an empty step pattern");
}

TEST(StepSelection, StarsStandForAnyRun)
{
    using quorlcheck::StepIdMatches;
    EXPECT_TRUE(StepIdMatches("*", "a.b"));
    EXPECT_TRUE(StepIdMatches("a*b*c", "a.xb.yc"));
    EXPECT_TRUE(StepIdMatches("a.b", "a.b"));
    EXPECT_FALSE(StepIdMatches("a.b", "a.bc"));
    EXPECT_FALSE(StepIdMatches("a*c", "a.b"));
    EXPECT_FALSE(StepIdMatches("", "a"));
}

} // namespace

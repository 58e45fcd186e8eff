#include "event/heat/HeatChecks.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace hb;

namespace {

// A lane: "" is empty; otherwise a racer's time in hundredths, 0 for no finish.
struct CheckCase {
    const char *name;
    std::array<int, 3> hundredths;
    std::array<bool, 3> racer;
    QStringList expectedStarts; // the reasons' first words; none for a plausible heat
    bool shownAhead = false; // lane 1 was shown a hundredth ahead of a lane on the same tick
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

std::array<LaneEnd, 3> lanesOf(const CheckCase &c)
{
    std::array<LaneEnd, 3> lanes;
    for (size_t i = 0; i < 3; ++i) {
        lanes[i].hasRacer = c.racer[i];
        lanes[i].entrant = c.racer[i] ? QStringLiteral("RACER %1 - %1").arg(i + 1) : QString();
        lanes[i].finished = c.racer[i] && c.hundredths[i] > 0;
        lanes[i].hundredths = lanes[i].finished ? c.hundredths[i] : 999;
    }
    lanes[0].shownAhead = c.shownAhead;
    return lanes;
}

class ImplausibleHeat : public ::testing::TestWithParam<CheckCase> { };

TEST_P(ImplausibleHeat, SaysWhyInPlainWords)
{
    const CheckCase &c = GetParam();
    const QStringList reasons = implausibleHeat(lanesOf(c), 100);
    ASSERT_EQ(reasons.size(), c.expectedStarts.size()) << reasons.join(u'\n').toStdString();
    for (qsizetype i = 0; i < reasons.size(); ++i)
        EXPECT_TRUE(reasons[i].startsWith(c.expectedStarts[i])) << reasons[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ImplausibleHeat,
    ::testing::Values(CheckCase { "Plausible", { 222, 265, 310 }, { true, true, true }, {} },
        CheckCase { "PlausibleWithAnEmptyLane", { 250, 230, 0 }, { true, true, false }, {} },
        CheckCase { "PlausibleWithTwoOfThreeOnOneTick", { 245, 246, 277 }, { true, true, true }, {}, true },
        CheckCase { "OneCarHomeOfThree", { 250, 0, 0 }, { true, true, true },
            { "Lane 2 (RACER 2 - 2) has no finish while only 1 of the 3 racers' lanes finished",
                "Lane 3 (RACER 3 - 3) has no finish while only 1 of the 3 racers' lanes finished" } },
        CheckCase { "TwoLanesWithoutAFinishAroundTheWinner", { 0, 301, 0 }, { true, true, true },
            { "Lane 1 (RACER 1 - 1) has no finish", "Lane 3 (RACER 3 - 3) has no finish" } },
        CheckCase { "EveryLaneWithoutAFinish", { 0, 0, 0 }, { true, true, true },
            { "No lane with a racer has a finish" } },
        CheckCase { "TheOneRacerWithoutAFinish", { 0, 0, 0 }, { false, true, false },
            { "No lane with a racer has a finish" } },
        CheckCase { "FasterThanTheMinimum", { 30, 265, 310 }, { true, true, true },
            { "Lane 1 (RACER 1 - 1) finished in 0.30 seconds, faster than the shortest plausible time "
              "of 1.00 seconds" } },
        CheckCase { "AllTimesEqual", { 250, 250, 250 }, { true, true, true },
            { "Every lane finished in the same time, 2.50 seconds" } },
        CheckCase { "AllOnOneTickWithTheWinnerShownAhead", { 249, 250, 250 }, { true, true, true },
            { "Every lane finished in the same time, 2.50 seconds" }, true },
        CheckCase { "TwoRacersEqual", { 250, 0, 250 }, { true, false, true },
            { "Every lane finished in the same time" } },
        CheckCase { "OneLaneWithoutAFinish", { 267, 227, 0 }, { true, true, true },
            { "Lane 3 (RACER 3 - 3) has no finish while the other lanes finished" } },
        CheckCase { "OneOfTwoWithoutAFinish", { 0, 227, 0 }, { true, true, false },
            { "Lane 1 (RACER 1 - 1) has no finish" } },
        CheckCase { "FastAndOneWithoutAFinish", { 50, 227, 0 }, { true, true, true },
            { "Lane 1 (RACER 1 - 1) finished in 0.50", "Lane 3 (RACER 3 - 3) has no finish" } },
        CheckCase { "AnEmptyHeat", { 0, 0, 0 }, { false, false, false }, {} }),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

} // namespace

TEST(HeatCheckSettings, TheMinimumIsReadFromItsFileAndABadValueIsSaid)
{
    test::TestRoot root;
    EXPECT_EQ(readHeatCheckSettings(root.root()).minimumHundredths, 100); // no file: the default
    root.write(QStringLiteral("system/heatchecks.ini"), "[HeatChecks]\nMinimumLaneTime=1.5\n");
    HeatCheckSettings s = readHeatCheckSettings(root.root());
    EXPECT_EQ(s.minimumHundredths, 150);
    EXPECT_TRUE(s.problem.isEmpty());
    root.write(QStringLiteral("system/heatchecks.ini"), "[HeatChecks]\nMinimumLaneTime=fast\n");
    s = readHeatCheckSettings(root.root());
    EXPECT_EQ(s.minimumHundredths, 100);
    EXPECT_TRUE(s.problem.contains(QStringLiteral("\"fast\""))) << s.problem.toStdString();
}

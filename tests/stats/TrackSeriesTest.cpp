// The charts' figures: residuals, the running median, winning margins and the
// last heats' drift.

#include "event/stats/TrackSeries.h"
#include "event/stats/LaneWords.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

LaneRun run(const QString &car, int heat, int lane, int hundredths, const QString &programme = "Groups 1-4")
{
    LaneRun r;
    r.car = car;
    r.programme = programme;
    r.heat = heat;
    r.lane = lane;
    r.hundredths = hundredths;
    r.finished = hundredths != 999;
    return r;
}

TEST(TrackSeries, ResidualsAgainstTheCarsOwnMean)
{
    // Car A: 3.00, 3.06, 3.03 (mean 3.03); a no-finish counts nowhere.
    const std::vector<LaneRun> runs { run("A", 1, 1, 300), run("A", 2, 2, 306), run("A", 3, 3, 303),
        run("B", 1, 2, 999), run("B", 2, 1, 280), run("B", 3, 2, 284) };
    const auto s = residualSeries(runs, 100);
    ASSERT_EQ(s[0].size(), 2u);
    EXPECT_NEAR(s[0][0].residual, -0.03, 1e-9);
    EXPECT_NEAR(s[0][1].residual, -0.02, 1e-9); // B: 2.80 against 2.82
    ASSERT_EQ(s[1].size(), 2u);
    EXPECT_NEAR(s[1][0].residual, 0.03, 1e-9);
    // The running median of the two lane-2 points: (0.03 + 0.02) / 2.
    EXPECT_NEAR(s[1][1].runningMedian, 0.025, 1e-9);
}

TEST(TrackSeries, WinningMarginsOfHeatsWithTwoFinishers)
{
    const std::vector<LaneRun> runs { run("A", 1, 1, 300), run("B", 1, 2, 304), run("C", 1, 3, 310),
        run("A", 2, 2, 301), run("B", 2, 3, 999), run("C", 2, 1, 999) };
    const std::vector<double> m = winningMargins(runs, 100);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NEAR(m[0], 0.04, 1e-9);
}

TEST(TrackSeries, TheLastThirtyHeatsDescribeDrift)
{
    // One car per lane pattern: lane 3 a hundredth slower from heat 31 on.
    std::vector<LaneRun> runs;
    for (int heat = 1; heat <= 60; ++heat) {
        for (int lane = 1; lane <= 3; ++lane)
            runs.push_back(run(QString::number(lane), heat, lane, 300 + (lane == 3 && heat > 30 ? 2 : 0)));
    }
    const std::vector<DriftView> d = driftViews(runs, 100);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].firstHeat, 31);
    EXPECT_EQ(d[0].lastHeat, 60);
    EXPECT_NEAR(d[0].recent[2], 0.01, 1e-9);
    EXPECT_NEAR(d[0].before[2], -0.01, 1e-9);
    EXPECT_EQ(driftLines(d).value(0),
        QStringLiteral(
            "Last 30 heats of Groups 1-4 (heats 31-60), against each car's own mean; this describes drift "
            "and tests nothing: lane 1 0.000 s, lane 2 0.000 s, lane 3 +0.010 s"));
}

} // namespace

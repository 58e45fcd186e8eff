// The live warning: it comes for a slow lane, and on fair days hardly ever.

#include "event/stats/MadeUpDay.h"

#include "event/stats/LaneReport.h"
#include "event/stats/LaneWatch.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

const QString Groups = QStringLiteral("Groups 1-4");

// The first heat after which the watch speaks, or 0; what it said first.
int firstWarning(const SimulatedDay &day, std::vector<LaneWarning> *said = nullptr)
{
    LaneWatch watch;
    for (int heat = 1; heat <= int(day.heats.size()); ++heat) {
        std::vector<LaneWarning> w = watch.look(runsUpToHeat(day.runs, heat), Groups, 100);
        if (!w.empty()) {
            if (said)
                *said = w;
            return heat;
        }
    }
    return 0;
}

TEST(LaneWatch, APlantedSlowLaneIsCaughtByHeatTwenty)
{
    DayPlan plan;
    plan.cars = 45; // 90 heats
    plan.seed = 7;
    plan.laneBias = { 0, 0.03, 0 };
    const SimulatedDay day = simulateDay(plan);
    std::vector<LaneWarning> said;
    const int heat = firstWarning(day, &said);
    EXPECT_GT(heat, 0);
    EXPECT_LE(heat, 20); // 45 cars: 10 of them complete after heat 13
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].lane, 2);
    EXPECT_EQ(said[0].text,
        QStringLiteral(
            "Lane 2 has been slower by 0.03 s on the same cars: check its sensor and its track joint"));
    // At the end of the day the interval holds the planted 0.03 s.
    const LaneReport r = analyseLanes(day.runs, 100);
    EXPECT_LT(r.lanes[1].t.low, 0.03);
    EXPECT_GT(r.lanes[1].t.high, 0.03);
    EXPECT_TRUE(r.lanes[1].clear());
}

TEST(LaneWatch, FairDaysRaiseItOnAtMostOneInTwenty)
{
    const std::uint32_t seeds[] = { 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584,
        4181, 6765, 10946, 17711, 28657, 46368, 75025, 121393, 196418, 317811, 514229, 832040, 1346269,
        2178309, 3524578, 5702887, 9227465, 14930352, 24157817, 39088169, 63245986, 102334155, 165580141 };
    int warned = 0;
    int days = 0;
    for (const std::uint32_t seed : seeds) {
        DayPlan plan;
        plan.cars = 45;
        plan.seed = seed;
        warned += firstWarning(simulateDay(plan)) > 0 ? 1 : 0;
        ++days;
    }
    EXPECT_LE(warned * 20, days) << warned << " of " << days << " fair days raised the warning";
}

TEST(LaneWatch, OncePerLanePerProgramme)
{
    DayPlan plan;
    plan.laneBias = { 0, 0.05, 0 };
    const SimulatedDay day = simulateDay(plan);
    LaneWatch watch;
    EXPECT_EQ(watch.look(day.runs, Groups, 100).size(), 1u);
    EXPECT_TRUE(watch.look(day.runs, Groups, 100).empty());
    // The same lane in another programme is said again.
    std::vector<LaneRun> open = day.runs;
    for (LaneRun &r : open)
        r.programme = QStringLiteral("Open Class");
    EXPECT_EQ(watch.look(open, QStringLiteral("Open Class"), 100).size(), 1u);
}

TEST(LaneWatch, NeedsTenCarsAndTwoHundredths)
{
    // Seven cars: never, however slow the lane.
    DayPlan small;
    small.cars = 7;
    small.laneBias = { 0, 0.10, 0 };
    EXPECT_TRUE(lanesOverTheLine(simulateDay(small).runs, Groups, 100).empty());
    // A clear but small difference: 0.01 s decides little, so it is not raised live.
    DayPlan slight;
    slight.cars = 80;
    slight.noise = 0.003;
    slight.laneBias = { 0, 0.012, 0 };
    const SimulatedDay day = simulateDay(slight);
    EXPECT_TRUE(analyseLanes(day.runs, 100).lanes[1].clear());
    EXPECT_TRUE(lanesOverTheLine(day.runs, Groups, 100).empty());
}

} // namespace

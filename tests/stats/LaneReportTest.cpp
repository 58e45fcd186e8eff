// The track's statistics on small days worked out by hand, read from the
// files as the day leaves them.

#include "event/stats/MadeUpDay.h"

#include "event/core/GroupFiles.h"
#include "event/core/ResultsJournal.h"
#include "event/core/TieFiles.h"
#include "event/heat/HeatList.h"
#include "event/stats/DayLaneRuns.h"
#include "event/stats/LaneReport.h"
#include "event/stats/LaneWords.h"

#include "support/TestRoot.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace hb;
using hb::test::TestRoot;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lane 2 slower by these hundredths on cars 0 to 6: mean 3, sd sqrt(4/6).
const int Planted[] = { 3, 2, 4, 3, 3, 2, 4 };

// A Groups 1-4 day on the real schedule, each car's time in each lane in
// hundredths given by timeOf (999: no finish), the first `recorded` heats in
// its results file.
class FixtureDay {
public:
    FixtureDay(int cars, std::function<int(int car, int lane)> timeOf, int recorded = -1)
    {
        Registry roster;
        for (int i = 0; i < cars; ++i)
            roster.push_back({ QStringLiteral("CAR %1").arg(i), QString::number(i + 1), 1 });
        const std::vector<ScheduledHeat> heats = drawHeats(roster);
        writeFile(heatFilePath(root.root(), Programme::Groups14),
            composeScheduleFiles(heats, QStringLiteral("T"), QString()).heatFile);
        QByteArray results;
        const int n = recorded < 0 ? int(heats.size()) : recorded;
        for (int k = 0; k < n; ++k) {
            HeatOutcome o;
            for (size_t lane = 0; lane < 3; ++lane) {
                o.lanes[lane].entrant = heats[size_t(k)].lanes[lane];
                o.lanes[lane].time = QString::number(
                    timeOf(int(heats[size_t(k)].positions[lane]), int(lane) + 1) / 100.0, 'f', 2);
            }
            results += composeHeatResultRecord(o);
        }
        writeFile(grp14ResultsPath(root.root()), results);
    }
    DayLaneRuns read() const { return readDayLaneRuns(root.root()); }
    LaneReport report() const
    {
        const DayLaneRuns day = read();
        return analyseLanes(day.runs, day.minimumHundredths);
    }

    TestRoot root;
};

int plantedTime(int car, int lane)
{
    return 250 + 10 * car + (lane == 2 ? Planted[car % 7] : 0);
}

TEST(LaneReport, PlantedLaneBiasByHand)
{
    const FixtureDay day(7, plantedTime);
    const LaneReport r = day.report();
    ASSERT_EQ(r.used(), 7);
    const TTest &lane2 = r.lanes[1].t;
    EXPECT_NEAR(lane2.mean, 0.03, 1e-9);
    EXPECT_NEAR(lane2.t, 9.7211, 1e-3);
    // 0.03 -+ t(0.975, 6) * sqrt(4/6) / sqrt(7) hundredths: 0.02245 to 0.03755, and it holds the 0.03
    // planted.
    EXPECT_NEAR(lane2.low, 0.022449, 1e-5);
    EXPECT_NEAR(lane2.high, 0.037551, 1e-5);
    // Lanes 1 and 3 each carry half of lane 2's difference the other way.
    EXPECT_NEAR(r.lanes[0].t.mean, -0.015, 1e-9);
    EXPECT_NEAR(r.lanes[2].t.mean, -0.015, 1e-9);
    // All seven contrasts one way: the signed-rank check's 2/128, times 3 by Holm, agrees.
    EXPECT_NEAR(r.lanes[1].signedRankP, 3 * 2.0 / 128, 1e-12);
    EXPECT_FALSE(r.lanes[1].disputed());
    const QStringList v = verdictLines(r);
    ASSERT_EQ(v.size(), 4);
    // The lane that stands out most comes first.
    EXPECT_EQ(v[0],
        QStringLiteral("Lane 2 is 0.030 s slower than the others on the same cars (95% interval "
                       "0.022-0.038 s, 7 cars)"));
    EXPECT_EQ(v[1],
        QStringLiteral("Lane 1 is 0.015 s faster than the others on the same cars (95% interval "
                       "0.011-0.019 s, 7 cars)"));
    EXPECT_EQ(
        v[3], QStringLiteral("A lane that is off by itself moves the other two half as much the other way"));
    EXPECT_EQ(carsUsedLine(r), QStringLiteral("7 of 7 cars; none left out"));
}

struct WordingCase {
    const char *what;
    std::function<int(int car, int lane)> time;
    int cars;
    QString verdict;
};

TEST(LaneReport, VerdictWording)
{
    const WordingCase table[] = {
        // Every lane's interval within 0.01 s: the equivalence wording.
        { "fair and steady", [](int car, int lane) { return 250 + car + ((car + lane) % 2); }, 21,
            QStringLiteral("No lane differs by more than 0.01 s") },
        // Fair on average but noisy: no clear difference, with how much the data still allow.
        { "fair and noisy", [](int car, int lane) { return 250 + car + ((car * 7 + lane * 3) % 5) * 3; }, 7,
            QStringLiteral("No clear difference; the data allow up to \u00b1") },
    };
    for (const WordingCase &row : table) {
        const FixtureDay day(row.cars, row.time);
        const LaneReport r = day.report();
        EXPECT_TRUE(verdictLines(r).value(0).startsWith(row.verdict))
            << row.what << verdictLines(r).join(u'|').toStdString();
        for (const LaneResult &lane : r.lanes)
            EXPECT_FALSE(lane.clear()) << row.what;
    }
}

TEST(LaneReport, TooFewCarsSaySo)
{
    const FixtureDay day(7, plantedTime, 6); // six heats: no car has all three lanes
    const LaneReport r = day.report();
    EXPECT_LT(r.used(), MinimumCarsForTests);
    EXPECT_TRUE(verdictLines(r).value(0).startsWith(QStringLiteral("Too few cars to tell")));
}

TEST(LaneReport, OneOrTwoCarsDecide)
{
    // Nineteen cars a hundredth slower in lane 2, one 0.40 s faster there: the
    // t test sees nothing, the signed-rank check a clear lane.
    std::vector<LaneRun> runs;
    for (int car = 0; car < 20; ++car) {
        for (int lane = 1; lane <= 3; ++lane) {
            LaneRun r;
            r.car = QString::number(car);
            r.programme = QStringLiteral("Groups 1-4");
            r.heat = lane;
            r.lane = lane;
            r.hundredths = 300 + (lane == 2 ? (car == 0 ? -40 : 1) : 0);
            runs.push_back(r);
        }
    }
    const LaneReport r = analyseLanes(runs, 100);
    EXPECT_FALSE(r.lanes[1].clear());
    EXPECT_TRUE(r.lanes[1].disputed());
    EXPECT_TRUE(verdictLines(r).join(u'\n').contains(QStringLiteral(
        "Lane 2: the signed-rank check sees a difference the t test does not; one or two cars decide this")));
}

TEST(LaneReport, CarsLeftOutAreCountedWithTheirReasons)
{
    // Car 7 never finishes in lane 3, car 8's lane 1 times are false trips.
    const FixtureDay day(9, [](int car, int lane) {
        if (car == 7 && lane == 3)
            return 999;
        if (car == 8 && lane == 1)
            return 50;
        return plantedTime(car, lane);
    });
    const LaneReport r = day.report();
    EXPECT_EQ(r.cars, 9);
    EXPECT_EQ(r.used(), 7);
    EXPECT_EQ(r.leftOutFor(LeftOutReason::NoFinish), 1);
    EXPECT_EQ(r.leftOutFor(LeftOutReason::TooFast), 1);
    EXPECT_EQ(r.tooFastRuns, 2);
    EXPECT_EQ(r.noFinishes.noFinishes[2], 2);
    EXPECT_EQ(r.noFinishes.noFinishes[0] + r.noFinishes.noFinishes[1], 0);
    EXPECT_EQ(carsUsedLine(r),
        QStringLiteral(
            "7 of 9 cars; 2 left out: 1 without a finish in a lane, 1 with only times too short to be "
            "real in a lane"));
    EXPECT_EQ(
        noFinishLine(r), QStringLiteral("No-finishes: lane 1 0 of 18 runs, lane 2 0 of 18, lane 3 2 of 18"));
    // The left-out cars' times change nothing: the same interval as on the seven.
    EXPECT_NEAR(r.lanes[1].t.low, 0.022449, 1e-5);
}

TEST(LaneReport, HeatsNotRecordedLeaveTheirCarsOut)
{
    const FixtureDay day(9, plantedTime, 8);
    const LaneReport r = day.report();
    EXPECT_GT(r.leftOutFor(LeftOutReason::NotRaced), 0);
    EXPECT_EQ(r.used() + int(r.leftOut.size()), r.cars);
    EXPECT_TRUE(carsUsedLine(r).contains(QStringLiteral("with a lane not yet raced")));
}

TEST(LaneReport, NoFinishesPiledInOneLaneStandOut)
{
    const FixtureDay day(
        9, [](int car, int lane) { return lane == 2 && car < 3 ? 999 : plantedTime(car, lane); });
    const LaneReport r = day.report();
    EXPECT_EQ(r.noFinishes.noFinishes[1], 6);
    EXPECT_TRUE(
        noFinishLine(r).endsWith(QStringLiteral("; lane 2 has more than its share: check its sensor")));
}

TEST(LaneReport, JournalFullTimesAndHandEntriesAreUsedAndMarked)
{
    const FixtureDay day(7, plantedTime);
    // Heat 1 is cars 0, 2, 6: 2.50, 2.74 (2.70 + 0.04), 3.10.
    JournalEntry timer;
    timer.stamp = QDateTime(QDate(2027, 1, 4), QTime(10, 0));
    timer.programme = QStringLiteral("Groups 1-4");
    timer.heat = 1;
    timer.source = QStringLiteral("timer");
    timer.lanes = {
        JournalLane { QStringLiteral("2.5012"), 1, true }, JournalLane { QStringLiteral("2.7399"), 2, true },
        JournalLane { QStringLiteral("3.2000"), 3, true }
    }; // lane 3's does not round to 3.10: not this heat's
    ASSERT_TRUE(appendJournalEntry(day.root.root(), timer));
    // Heat 2 (cars 1, 3, 0: 2.60, 2.83, 2.50) typed in by hand; heat 3 typed in
    // and then raced again on the PC's clock, so its record no longer holds the typed times.
    JournalEntry hand = timer;
    hand.heat = 2;
    hand.source = QStringLiteral("hand");
    hand.lanes = { JournalLane { QStringLiteral("2.60"), 2, true },
        JournalLane { QStringLiteral("2.83"), 3, true }, JournalLane { QStringLiteral("2.50"), 1, true } };
    ASSERT_TRUE(appendJournalEntry(day.root.root(), hand));
    hand.heat = 3;
    ASSERT_TRUE(appendJournalEntry(day.root.root(), hand));
    const DayLaneRuns runs = day.read();
    int full = 0;
    int marked = 0;
    for (const LaneRun &r : runs.runs) {
        if (r.heat == 1 && r.lane == 1) {
            ASSERT_TRUE(r.fullTime.has_value());
            EXPECT_DOUBLE_EQ(r.seconds(), 2.5012);
        }
        full += r.fullTime ? 1 : 0;
        marked += r.handEntered ? 1 : 0;
    }
    EXPECT_EQ(full, 2);
    EXPECT_EQ(marked, 3);
    const LaneReport r = analyseLanes(runs.runs, runs.minimumHundredths);
    EXPECT_EQ(r.fullTimeRuns, 2);
    EXPECT_EQ(r.handEnteredRuns, 3);
    EXPECT_EQ(handEnteredLine(r), QStringLiteral("Entered by hand (3 of the times used): Groups 1-4 heat 2"));
}

TEST(LaneReport, TieBreakersAreShownNotTested)
{
    const FixtureDay day(7, plantedTime);
    writeFile(
        tiesResultsPath(day.root.root()), "\"CAR 1 - 2\",\"CAR 2 - 3\",\"\",\"2.60\",\"2.71\",\"9.99\"\r\n");
    const LaneReport r = day.report();
    EXPECT_EQ(r.cars, 7); // not a block of the tests
    ASSERT_EQ(r.shownOnly.size(), 1u);
    EXPECT_EQ(r.shownOnly[0].runs[0], 1);
    EXPECT_EQ(r.shownOnly[0].runs[2], 0);
    EXPECT_EQ(shownOnlyLines(r).value(0),
        QStringLiteral(
            "Tie-breaker, shown and not tested (too few cars): mean times lane 1 2.600 s (1 runs), lane 2 "
            "2.710 s (1 runs), lane 3 no runs"));
}

TEST(LaneReport, TheScheduleRunsMostCarsInLanesTwoOneThree)
{
    // Pass one puts car j in lane 2 in heat j-1, lane 1 in heat j+1 and lane 3
    // in heat j+2; pass two likewise, so away from the ends of the roster every
    // car runs 2, 1, 3, 2, 1, 3.
    DayPlan plan;
    plan.cars = 45;
    const SimulatedDay day = simulateDay(plan);
    const LaneReport r = analyseLanes(day.runs, 100);
    EXPECT_EQ(r.order.usualOrder, QStringLiteral("213213"));
    EXPECT_EQ(r.order.usualCars, 45 - 6); // cars 3 to n-4
    EXPECT_EQ(r.order.otherCars, 6);
    const QStringList lines = runOrderLines(r);
    EXPECT_EQ(lines.value(0),
        QStringLiteral(
            "Run order: 39 of 45 cars ran their lanes in the order 2-1-3-2-1-3 (lane 1 second and fifth, "
            "lane 2 first and fourth, lane 3 third and sixth of their heats)."));
    EXPECT_TRUE(
        lines.value(2).startsWith(QStringLiteral("The check, the 6 cars with another order: lane 1 ")));
}

TEST(LaneReport, RunsTakeTheirRecordsHeatNumbers)
{
    HeatResults results;
    for (const char *car : { "A", "B" }) {
        HeatResultRecord r;
        r.entrants = { car, QString(), QString() };
        r.times = { QStringLiteral("2.50"), QStringLiteral("0.00"), QStringLiteral("0.00") };
        results.records.push_back(r);
    }
    const std::vector<LaneRun> runs
        = laneRunsOf(results, QStringLiteral("Groups 1-4"), RunKind::Regular, { 7, 3 }, {});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].heat, 7);
    EXPECT_EQ(runs[1].heat, 3);
}

// A day whose late racer's make-up heats repeat their lanes (Groups 1-4 heats
// 15 and 17, 16 and 18; Open Class heats 2 and 4) and were raced out of order
// (15 after 16-18; 2 after 4). Every lane of heat k was timed 2.00 + k/100
// (Groups 1-4) or 3.00 + k/100 (Open Class), so its time names its heat.
TEST(LaneReport, MadeUpHeatsRacedOutOfOrderKeepTheirHeatNumbers)
{
    TestRoot root;
    hb::test::copyFixtureTree(root, QStringLiteral("day/makeup"));
    const DayLaneRuns day = readDayLaneRuns(root.root());
    int groups = 0, open = 0;
    for (const LaneRun &r : day.runs) {
        const bool isOpen = r.programme == QLatin1String("Open Class");
        EXPECT_EQ(r.heat, r.hundredths - (isOpen ? 300 : 200)) << r.car.toStdString() << " " << r.hundredths;
        ++(isOpen ? open : groups);
    }
    EXPECT_EQ(groups, 14 * 3 + 4);
    EXPECT_EQ(open, 2 * 3 + 2);
}

TEST(LaneReport, DamagedFilesAreNamedAndTheRestIsUsed)
{
    const FixtureDay day(7, plantedTime);
    writeFile(tiesResultsPath(day.root.root()), "\"A\",\"B\"\r\n");
    const DayLaneRuns runs = day.read();
    EXPECT_FALSE(runs.problems.isEmpty());
    EXPECT_EQ(analyseLanes(runs.runs, runs.minimumHundredths).used(), 7);
}

} // namespace

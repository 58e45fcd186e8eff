#include "event/heat/RaceHeat.h"
#include "event/core/RecordingStep.h"

#include "support/TestRoot.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

using namespace hb;

namespace {

constexpr std::int64_t Ms = 1000000;

struct Report {
    char lane;
    int ms; // after green
};

// One heat with green at 0 ms on the monotonic clock.
class Heat {
public:
    explicit Heat(QString l1 = "ANN - 1", QString l2 = "BOB - 2", QString l3 = "CY - 3",
        RaceControlSettings settings = {})
        : heat(root.root())
    {
        heat.setSettings(settings);
        heat.setEntrants(l1, l2, l3);
        heat.startHeat();
        heat.green(0);
    }
    HeatEffects at(int ms) { return written(heat.advanceTo(ms * Ms)); }
    HeatEffects report(char c, int ms) { return written(heat.controllerText(QString(QChar(c)), ms * Ms)); }
    // The last-heat file is written when due, as the console does once the lanes show.
    HeatEffects written(HeatEffects e)
    {
        if (e.lastHeatDue)
            e.problems += heat.writeLastHeat();
        return e;
    }
    HeatEffects run(const std::vector<Report> &reports, int untilMs)
    {
        HeatEffects e;
        for (const Report &r : reports)
            e.add(report(r.lane, r.ms));
        e.add(at(untilMs));
        return e;
    }
    QString winners() const
    {
        QString w;
        for (int n = 1; n <= 3; ++n)
            w += heat.lane(n).winnerCaption == QLatin1String("WINNER") ? QChar('0' + n) : QChar('-');
        return w;
    }

    test::TestRoot root;
    DayState state;
    RaceHeat heat;
};

TEST(RaceClock, TwoHundredFiftyThreeTicksShowTwoFiftyThree)
{
    Heat h;
    h.at(2530);
    EXPECT_EQ(h.heat.ticksApplied(), 253);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(h.heat.laneTime(n), QStringLiteral("2.53"));
        EXPECT_EQ(h.heat.lane(n).time, QStringLiteral("2.53"));
    }
    // A tick is due only once its whole interval has passed.
    h.at(2539);
    EXPECT_EQ(h.heat.clockText(), QStringLiteral("2.53"));
    h.at(2540);
    EXPECT_EQ(h.heat.clockText(), QStringLiteral("2.54"));
}

struct StepCase {
    int tick, tenths, seconds, hundredths;
    int afterMs;
    const char *clock;
};

class ClockSteps : public ::testing::TestWithParam<StepCase> { };

TEST_P(ClockSteps, EveryDueTickAddsItsSteps)
{
    const StepCase &c = GetParam();
    RaceControlSettings s;
    s.clockTickInterval = c.tick;
    s.tenthsStep = c.tenths;
    s.secondsStep = c.seconds;
    s.hundredthsStep = c.hundredths;
    Heat h("A", "B", "C", s);
    h.at(c.afterMs);
    EXPECT_EQ(h.heat.clockText(), QString::fromLatin1(c.clock));
}

INSTANTIATE_TEST_SUITE_P(Settings, ClockSteps,
    ::testing::Values(StepCase { 10, 1, 1, 1, 90, "0.09" }, StepCase { 10, 1, 1, 1, 100, "0.10" },
        StepCase { 10, 1, 1, 1, 1000, "1.00" }, StepCase { 10, 1, 1, 1, 9990, "9.99" },
        StepCase { 10, 1, 1, 1, 60000, "9.99" }, StepCase { 20, 1, 1, 1, 2530, "1.26" },
        StepCase { 10, 1, 1, 2, 50, "0.10" }, StepCase { 10, 2, 1, 1, 100, "0.20" },
        StepCase { 10, 1, 2, 1, 1000, "2.00" }, StepCase { 10, 1, 5, 1, 2000, "9.99" }));

struct OrderCase {
    std::vector<Report> reports;
    int place1, place2, place3;
    const char *winners;
};

class ReportOrders : public ::testing::TestWithParam<OrderCase> { };

TEST_P(ReportOrders, PlacesFollowTheFinishFlagsOfTheOtherLanes)
{
    const OrderCase &c = GetParam();
    Heat h;
    const HeatEffects e = h.run(c.reports, 5000);
    EXPECT_EQ(h.heat.lanePlace(1), c.place1);
    EXPECT_EQ(h.heat.lanePlace(2), c.place2);
    EXPECT_EQ(h.heat.lanePlace(3), c.place3);
    EXPECT_EQ(h.winners(), QString::fromLatin1(c.winners));
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_FALSE(e.sendStop); // every lane finished: the controller ends by itself
    EXPECT_TRUE(e.startBlinking);
}

INSTANTIATE_TEST_SUITE_P(Orders, ReportOrders,
    ::testing::Values(OrderCase { { { '1', 2500 }, { '2', 2600 }, { '3', 2700 } }, 1, 2, 3, "1--" },
        OrderCase { { { '2', 2500 }, { '1', 2600 }, { '3', 2700 } }, 2, 1, 3, "-2-" },
        OrderCase { { { '3', 2500 }, { '2', 2600 }, { '1', 2700 } }, 3, 2, 1, "--3" },
        // A lane reported again is placed again against the others.
        OrderCase { { { '1', 2500 }, { '2', 2600 }, { '2', 2650 }, { '3', 2700 } }, 1, 2, 3, "1--" },
        OrderCase { { { '1', 2500 }, { '2', 2600 }, { '1', 2650 }, { '3', 2700 } }, 2, 2, 3, "1--" }));

TEST(LaneRules, TimesAreTheLastTickBeforeEachReport)
{
    Heat h;
    h.run({ { '2', 2505 }, { '1', 2612 }, { '3', 2739 } }, 3000);
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("2.61"));
    EXPECT_EQ(h.heat.laneTime(2), QStringLiteral("2.50"));
    EXPECT_EQ(h.heat.laneTime(3), QStringLiteral("2.73"));
    EXPECT_EQ(h.heat.lane(2).winnerCaption, QStringLiteral("WINNER"));
    EXPECT_TRUE(h.heat.lane(2).winnerVisible);
    // Race over ran at the first tick after the last report and stopped the clock.
    EXPECT_EQ(h.heat.ticksApplied(), 274);
    EXPECT_FALSE(h.heat.clockRunning());
}

TEST(LaneRules, TwoLanesBetweenTheSameTicksShareATimeAndTheWinnerIsShownAHundredthAhead)
{
    Heat h;
    h.run({ { '1', 2531 }, { '2', 2538 }, { '3', 2800 } }, 3000);
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("2.52"));
    EXPECT_EQ(h.heat.lane(1).time, QStringLiteral("2.52"));
    EXPECT_EQ(h.heat.laneTime(2), QStringLiteral("2.53"));
    EXPECT_EQ(h.winners(), QStringLiteral("1--"));
    // The winner's speed comes from the lowered time.
    EXPECT_EQ(h.heat.laneMph(1), QStringLiteral("216.5"));
    EXPECT_EQ(h.heat.laneMph(2), QStringLiteral("215.6"));
}

TEST(LaneRules, NoReportAtAllEndsEveryLaneAtNineNinetyNine)
{
    Heat h;
    HeatEffects e = h.at(9980);
    EXPECT_FALSE(h.heat.raceOver());
    e = h.at(9990);
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_EQ(e.status, ConsoleNotice::RaceOver);
    EXPECT_TRUE(e.sendStop);
    EXPECT_EQ(h.winners(), QStringLiteral("---"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(h.heat.lanePlace(n), 999);
        EXPECT_EQ(h.heat.lane(n).time, QStringLiteral("9.99"));
        EXPECT_EQ(h.heat.lane(n).speed, QStringLiteral("054.6"));
    }
    EXPECT_EQ(h.heat.ticksApplied(), 999);
}

TEST(LaneRules, EmptyLaneAndNoneLane)
{
    for (const QString &empty : { QString(), QStringLiteral("none") }) {
        Heat h("ANN - 1", "BOB - 2", empty);
        h.at(10);
        EXPECT_EQ(h.heat.lane(3).entrant, QString());
        EXPECT_EQ(h.heat.lanePlace(3), 999);
        EXPECT_EQ(h.heat.laneTime(3), QStringLiteral("9.99"));
        const HeatEffects e = h.run({ { '1', 2535 }, { '2', 2615 } }, 3000);
        EXPECT_TRUE(h.heat.raceOver());
        EXPECT_TRUE(e.sendStop);
        EXPECT_EQ(h.heat.lane(1).time, QStringLiteral("2.53"));
        EXPECT_EQ(h.heat.lane(1).speed, QStringLiteral("215.6"));
        EXPECT_EQ(h.heat.lane(2).time, QStringLiteral("2.61"));
        EXPECT_EQ(h.heat.lane(2).speed, QStringLiteral("209.0"));
        EXPECT_EQ(h.heat.lane(3).time, QString());
        EXPECT_EQ(h.heat.lane(3).speed, QString());
        EXPECT_EQ(h.root.read(QStringLiteral("Groups1-4/Grp14Race.dat")),
            QByteArray("\"ANN - 1\",\"BOB - 2\",\"\",\"2.53\",\"2.61\",\"9.99\"\r\n"));
    }
}

TEST(LaneRules, ASensorTripInALaneWithoutACarPlacesNobody)
{
    Heat h("ANN - 1", "BOB - 2", "none");
    h.run({ { '3', 1000 }, { '1', 2535 } }, 2600);
    EXPECT_EQ(h.heat.lanePlace(3), 999);
    EXPECT_EQ(h.heat.lanePlace(1), 1);
    EXPECT_EQ(h.winners(), QStringLiteral("1--"));
}

TEST(LaneRules, AReportHandledAfterLaterTicksStillGetsItsOwnTime)
{
    Heat h;
    h.at(3000); // the window was busy with the clock first
    h.report('1', 2535);
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("2.53"));
    EXPECT_EQ(h.winners(), QStringLiteral("1--")); // the tick after the report has passed
    h.report('2', 2999);
    h.report('3', 2999);
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_EQ(h.heat.laneTime(2), QStringLiteral("2.99"));
    EXPECT_EQ(h.heat.laneTime(3), QStringLiteral("2.99"));
}

TEST(LaneRules, ReportsBeforeTheGreenLightAreIgnored)
{
    test::TestRoot root;
    DayState state;
    RaceHeat heat(root.root());
    heat.setEntrants("A", "B", "C");
    heat.startHeat();
    heat.controllerText("2", 100 * Ms); // start lights
    heat.controllerText("*", 200 * Ms); // a stop during them ends nothing
    heat.green(1000 * Ms);
    heat.controllerText("1", 999 * Ms); // read before green, handled after it
    EXPECT_TRUE(heat.raceRunning());
    EXPECT_FALSE(heat.raceOver());
    EXPECT_EQ(heat.lanePlace(1), 0);
    EXPECT_EQ(heat.lanePlace(2), 0);
    heat.controllerText("3", 1500 * Ms);
    EXPECT_EQ(heat.lanePlace(3), 1);
    EXPECT_EQ(heat.laneTime(3), QStringLiteral("0.50"));
}

TEST(LaneRules, StartRaceStopsAcceptingReportsEvenAfterALostStar)
{
    Heat h;
    h.report('1', 500);
    h.heat.startHeat(); // the "*" of the last heat never came
    EXPECT_FALSE(h.heat.raceRunning());
    h.heat.controllerText("2", 600 * Ms);
    EXPECT_EQ(h.heat.lanePlace(2), 0);
    EXPECT_EQ(h.heat.lanePlace(1), 0);
}

TEST(LaneRules, StarAfterRaceOverEndsTheHeatForRecording)
{
    Heat h;
    h.run({ { '1', 2500 }, { '2', 2600 }, { '3', 2700 } }, 3000);
    const HeatEffects e = h.report('*', 3100);
    EXPECT_TRUE(e.heatEnded);
    EXPECT_FALSE(h.heat.raceRunning());
    EXPECT_EQ(h.heat.receivedText(), QString());
    const HeatOutcome o = h.heat.outcome();
    EXPECT_EQ(o.lanes[0].entrant, QStringLiteral("ANN - 1"));
    EXPECT_EQ(o.lanes[0].time, QStringLiteral("2.50"));
    EXPECT_EQ(o.lanes[2].mph, QStringLiteral("202.0"));
    // Later reports are ignored.
    h.report('3', 3200);
    EXPECT_EQ(h.heat.lanePlace(3), 3);
}

TEST(LaneRules, StarWhileLanesRunStopsTheClockAndRecordsTheHeatThatRan)
{
    Heat h;
    h.report('1', 2535);
    const HeatEffects e = h.report('*', 3000);
    EXPECT_TRUE(e.heatEnded);
    EXPECT_FALSE(e.sendStop); // the controller has ended its race already
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_FALSE(h.heat.clockRunning());
    EXPECT_EQ(h.heat.lanePlace(2), 999);
    EXPECT_EQ(h.heat.laneTime(2), QStringLiteral("9.99"));
    EXPECT_EQ(h.heat.lane(3).time, QStringLiteral("9.99"));
    EXPECT_EQ(h.heat.laneMph(3), QStringLiteral("054.6"));
    EXPECT_EQ(h.winners(), QStringLiteral("1--"));
    EXPECT_EQ(h.root.read(QStringLiteral("Groups1-4/Grp14Race.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.53\",\"9.99\",\"9.99\"\r\n"));
    h.at(9000);
    EXPECT_EQ(h.heat.ticksApplied(), 300);
}

TEST(LaneRules, StarBetweenTheLastReportAndTheNextTickFinishesTheHeatFirst)
{
    Heat h;
    const HeatEffects e = h.run({ { '1', 2531 }, { '2', 2532 }, { '3', 2533 }, { '*', 2534 } }, 2534);
    EXPECT_TRUE(e.heatEnded);
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("2.52"));
    EXPECT_EQ(h.heat.laneTime(3), QStringLiteral("2.53"));
    EXPECT_EQ(h.winners(), QStringLiteral("1--"));
}

TEST(LaneRules, OtherCharactersFromTheControllerChangeNothing)
{
    // Line noise is not a report: not even the status line moves.
    Heat h;
    const HeatEffects e = h.report('x', 100);
    EXPECT_FALSE(e.status.has_value());
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(h.heat.lanePlace(n), 0);
}

TEST(LaneRules, AReportBeforeTheFirstTickHasNoSpeed)
{
    Heat h("A", "none", "none");
    h.report('1', 5);
    h.at(10);
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("0.00"));
    EXPECT_EQ(h.heat.laneMph(1), QStringLiteral("000.0"));
}

// Lanes 1 and 2 home on the same early tick, lane 3 later. The dead-heat
// lowering stops at 0.00, and a time of 0.00 has no speed; a time of 0.01
// keeps the speed the formula gives.
struct EarlyFinishCase {
    const char *name;
    int ms1, ms2; // reports of lanes 1 and 2 after green
    int lateToMs; // the window had reached this tick before lane 2's report (0: it had not)
    const char *time1, *time2, *mph1, *mph2;
};

class EarlyFinishes : public ::testing::TestWithParam<EarlyFinishCase> { };

TEST_P(EarlyFinishes, NoTimeBelowZeroAndNoSpeedAtZero)
{
    const EarlyFinishCase &c = GetParam();
    Heat h("A", "B", "C");
    h.report('1', c.ms1);
    if (c.lateToMs > 0)
        h.at(c.lateToMs);
    h.report('2', c.ms2);
    h.run({ { '3', 2800 } }, 3000);
    ASSERT_TRUE(h.heat.raceOver());
    EXPECT_EQ(h.winners(), QStringLiteral("1--"));
    EXPECT_EQ(h.heat.laneTime(1), QString::fromLatin1(c.time1));
    EXPECT_EQ(h.heat.lane(1).time, QString::fromLatin1(c.time1));
    EXPECT_EQ(h.heat.laneTime(2), QString::fromLatin1(c.time2));
    EXPECT_EQ(h.heat.laneMph(1), QString::fromLatin1(c.mph1));
    EXPECT_EQ(h.heat.lane(1).speed, QString::fromLatin1(c.mph1));
    EXPECT_EQ(h.heat.laneMph(2), QString::fromLatin1(c.mph2));
    EXPECT_EQ(h.heat.outcome().lanes[0].time, QString::fromLatin1(c.time1));
    EXPECT_EQ(h.root.read(QStringLiteral("Groups1-4/Grp14Race.dat")),
        QByteArray("\"A\",\"B\",\"C\",\"") + c.time1 + "\",\"" + c.time2 + "\",\"2.80\"\r\n");
}

INSTANTIATE_TEST_SUITE_P(SameTick, EarlyFinishes,
    ::testing::Values(EarlyFinishCase { "before_the_first_tick", 3, 7, 0, "0.00", "0.00", "000.0", "000.0" },
        EarlyFinishCase { "before_the_first_tick_handled_late", 3, 7, 50, "0.00", "0.00", "000.0", "000.0" },
        EarlyFinishCase { "on_the_first_tick", 13, 17, 0, "0.00", "0.01", "000.0", "54545.5" },
        EarlyFinishCase { "on_the_first_tick_handled_late", 13, 17, 50, "0.00", "0.01", "000.0", "54545.5" },
        EarlyFinishCase { "on_the_second_tick", 23, 27, 0, "0.01", "0.02", "54545.5", "27272.7" }),
    [](const ::testing::TestParamInfo<EarlyFinishCase> &i) { return std::string(i.param.name); });

TEST(Cancel, StopsTheClockAndTheStarEndsTheHeatUnrecorded)
{
    Heat h;
    h.report('1', 900);
    h.at(1200);
    h.heat.cancelHeat(false, 1200 * Ms);
    EXPECT_TRUE(h.heat.cancelled());
    EXPECT_FALSE(h.heat.clockRunning());
    EXPECT_EQ(h.heat.lane(1).time, QString());
    EXPECT_EQ(h.heat.lane(1).winnerCaption, QString());
    EXPECT_FALSE(h.heat.lane(1).winnerVisible);
    h.at(5000);
    EXPECT_EQ(h.heat.ticksApplied(), 120);
    const HeatEffects e = h.report('*', 5000);
    EXPECT_FALSE(e.heatEnded);
    EXPECT_TRUE(e.cancelEnded);
    EXPECT_EQ(e.status, ConsoleNotice::RacingCancelled);
    EXPECT_FALSE(h.root.exists(QStringLiteral("Groups1-4/Grp14Race.dat")));
}

TEST(Cancel, InSimulateModeTheStarIsTheReceivedText)
{
    Heat h;
    h.heat.cancelHeat(true, 1000 * Ms);
    EXPECT_EQ(h.heat.receivedText(), QStringLiteral("*"));
    const HeatEffects e = h.heat.applyReceivedText();
    EXPECT_TRUE(e.cancelEnded);
    EXPECT_FALSE(h.heat.raceRunning());
}

TEST(Simulator, ButtonsCountOnlyWhileTheHeatRunsAndRaceOverOnlyAfterRaceOver)
{
    test::TestRoot root;
    DayState state;
    RaceHeat heat(root.root());
    heat.setEntrants("A", "B", "none");
    heat.startHeat();
    EXPECT_FALSE(heat.simulatorText("1", 0));
    heat.green(0);
    EXPECT_FALSE(heat.simulatorText("*", 100 * Ms));
    EXPECT_TRUE(heat.simulatorText("2", 1234 * Ms));
    heat.applyReceivedText();
    heat.advanceTo(1500 * Ms);
    heat.applyReceivedText(); // the simulator's timer applies it again: nothing changes
    EXPECT_EQ(heat.lanePlace(2), 1);
    EXPECT_EQ(heat.laneTime(2), QStringLiteral("1.23"));
    EXPECT_TRUE(heat.simulatorText("1", 1600 * Ms));
    heat.applyReceivedText();
    heat.advanceTo(1610 * Ms);
    EXPECT_TRUE(heat.raceOver());
    EXPECT_TRUE(heat.simulatorText("*", 1700 * Ms));
    EXPECT_TRUE(heat.applyReceivedText().heatEnded);
}

TEST(Winner, BlinksTheFirstWinnerLabel)
{
    Heat h;
    h.run({ { '3', 2000 } }, 2100);
    EXPECT_TRUE(h.heat.lane(3).winnerVisible);
    h.heat.blinkWinner();
    EXPECT_TRUE(h.heat.lane(3).winnerVisible); // blink phase 0: shown
    h.heat.blinkWinner();
    EXPECT_FALSE(h.heat.lane(3).winnerVisible);
    h.heat.blinkWinner();
    EXPECT_TRUE(h.heat.lane(3).winnerVisible);
}

struct StepForCase {
    DayStage stage;
    RecordingStep step;
};

TEST(RecordingStepFor, FollowsTheStage)
{
    const StepForCase cases[] = {
        { DayStage::GroupHeats, RecordingStep::RegularHeat },
        { DayStage::TieBreakers, RecordingStep::TieBreakerHeat },
        { DayStage::OverallFinal, RecordingStep::OverallHeat },
        { DayStage::OpenClassHeats, RecordingStep::RegularHeat },
        { DayStage::OpenClassComplete, RecordingStep::RegularHeat },
    };
    for (const StepForCase &c : cases) {
        DayState s;
        s.stage = c.stage;
        EXPECT_EQ(recordingStepFor(s), c.step) << int(c.stage);
    }
}

TEST(ResetConsoleState, PutsModeFlagsAndTieStateBack)
{
    DayState s;
    s.stage = DayStage::OpenClassComplete;
    s.archivePending = true;
    s.tieBreaker = TieBreaker { 3, 2, Tie { TiePattern::Places12, {} }, true };
    s.overallFinal.entrants = { QStringLiteral("A"), QStringLiteral("B") };
    resetConsoleState(s);
    EXPECT_EQ(s.stage, DayStage::GroupHeats);
    EXPECT_FALSE(s.archivePending);
    EXPECT_EQ(s.tieBreaker, TieBreaker {});
    EXPECT_EQ(s.overallFinal, OverallFinalState {});
}

} // namespace

namespace {

TEST(LastHeatFile, AFileThatCannotBeWrittenIsAProblemAndTheHeatGoesOn)
{
    Heat h;
    QDir().mkpath(h.root.root().data(QStringLiteral("Groups1-4/Grp14Race.dat"))); // a folder in its place
    const HeatEffects e = h.run({ { '1', 2500 }, { '2', 2600 }, { '3', 2700 } }, 3000);
    EXPECT_TRUE(h.heat.raceOver());
    ASSERT_EQ(e.problems.size(), 1);
    EXPECT_TRUE(e.problems[0].contains(QStringLiteral("Grp14Race.dat"))) << e.problems[0].toStdString();
    EXPECT_TRUE(h.report('*', 3100).heatEnded);
}

} // namespace

TEST(LaneRules, TwoLanesBetweenTheSameTicksHandledLateStillShowTheWinnerAHundredthAhead)
{
    // The window handled later ticks before either report of a dead heat.
    Heat h;
    h.at(2545);
    h.report('1', 2531);
    h.report('2', 2538);
    EXPECT_EQ(h.winners(), QStringLiteral("1--"));
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("2.52"));
    EXPECT_EQ(h.heat.lane(1).time, QStringLiteral("2.52"));
    EXPECT_EQ(h.heat.laneTime(2), QStringLiteral("2.53"));
    h.run({ { '3', 2800 } }, 3000);
    EXPECT_TRUE(h.heat.raceOver());
    EXPECT_EQ(h.heat.laneTime(1), QStringLiteral("2.52"));
    EXPECT_EQ(h.heat.laneMph(1), QStringLiteral("216.5"));
    EXPECT_EQ(h.heat.laneTime(2), QStringLiteral("2.53"));

    // Lane 3 empty: the second report ends the heat, with the winner already ahead.
    Heat two("ANN - 1", "BOB - 2", "");
    two.at(2545);
    two.report('1', 2531);
    two.report('2', 2538);
    EXPECT_TRUE(two.heat.raceOver());
    EXPECT_EQ(two.heat.laneTime(1), QStringLiteral("2.52"));
    EXPECT_EQ(two.heat.laneMph(1), QStringLiteral("216.5"));
    EXPECT_EQ(two.heat.laneTime(2), QStringLiteral("2.53"));

    // A lane on a later tick than the winner's leaves the winner's time alone.
    Heat apart;
    apart.at(2545);
    apart.report('1', 2531);
    apart.report('2', 2541);
    EXPECT_EQ(apart.heat.laneTime(1), QStringLiteral("2.53"));
    EXPECT_EQ(apart.heat.laneTime(2), QStringLiteral("2.54"));
}

#include "event/console/RaceConsole.h"
#include "event/console/ConsoleTimers.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace hb;
using hb::test::ManualTimerSource;
using T = hb::ConsoleTimer;

namespace {

// The console's heat without a window: the track is played by hand, every
// timer is fired by hand and time moves only when the test says.
class RaceConsoleTest : public ::testing::Test {
protected:
    RaceConsoleTest()
        : console(state, root.root(), clock, timers)
    {
        console.setSettings({});
        console.heat().setEntrants("ANN - 1", "BOB - 2", "CY - 3");
        QObject::connect(&console, &RaceConsole::sendToTrack, [this](const QByteArray &m) { sent << m; });
        QObject::connect(&console, &RaceConsole::recordingDue, [this](RecordingStep s) { recorded = s; });
        QObject::connect(&console, &RaceConsole::askBeforeRecording,
            [this](const QStringList &reasons) { asked = reasons; });
    }

    // START RACE, then the two start-light steps 500 ms apart.
    void toGreen()
    {
        console.startHeat();
        clock.advanceMs(500);
        ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
        clock.advanceMs(500);
        ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
        greenMs = clock.monotonicNs() / 1000000;
    }
    void at(int msAfterGreen) { clock.advanceMs(greenMs + msAfterGreen - clock.monotonicNs() / 1000000); }
    void report(char c, int msAfterGreen)
    {
        at(msAfterGreen);
        console.characterReceived(c, clock.monotonicNs());
    }
    // A heat as one is raced: the three cars finish, then the controller's "*".
    void finishHeat()
    {
        report('1', 2100);
        report('2', 2200);
        report('3', 2300);
        report('*', 3000);
    }

    test::TestRoot root;
    test::FakeClock clock;
    DayState state;
    ManualTimerSource timers;
    RaceConsole console;
    std::int64_t greenMs = 0;
    QList<QByteArray> sent;
    std::optional<RecordingStep> recorded;
    std::optional<QStringList> asked;
};

TEST_F(RaceConsoleTest, AHeatRunsFromStartRaceThroughTheLightsToItsRecordingStep)
{
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Ready);
    console.startHeat();
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Lights);
    EXPECT_TRUE(console.heatInProgress());
    EXPECT_TRUE(console.lights().red);
    clock.advanceMs(500);
    timers.fire(timerName(T::StartLights));
    EXPECT_FALSE(console.lights().red);
    EXPECT_TRUE(console.lights().yellow);
    EXPECT_FALSE(console.controls().cancel);
    clock.advanceMs(500);
    timers.fire(timerName(T::StartLights));
    EXPECT_TRUE(console.lights().green);
    EXPECT_FALSE(console.lights().yellow);
    EXPECT_TRUE(console.controls().cancel);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Running);
    EXPECT_EQ(timers.running(), QStringList({ timerName(T::RaceClock) }));
    greenMs = clock.monotonicNs() / 1000000;

    report('2', 2500);
    report('1', 2600);
    report('3', 2700);
    report('*', 2800);
    EXPECT_EQ(console.heat().lanePlace(2), 1);
    EXPECT_EQ(console.heat().lanePlace(1), 2);
    EXPECT_EQ(console.heat().lanePlace(3), 3);
    EXPECT_EQ(console.heat().laneTime(2), "2.50");
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
    EXPECT_TRUE(console.heatInProgress());
    EXPECT_FALSE(recorded);

    ASSERT_TRUE(timers.fire(timerName(T::RecordRegularHeat)));
    EXPECT_EQ(recorded, RecordingStep::RegularHeat);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Ready);
    EXPECT_FALSE(console.heatInProgress());
}

TEST_F(RaceConsoleTest, TheRecordingStepFollowsTheProgramme)
{
    const struct {
        bool tieBreaker, overall;
        QString timer;
        RecordingStep step;
    } cases[] = { { 0, 0, timerName(T::RecordRegularHeat), RecordingStep::RegularHeat },
        { 1, 0, timerName(T::RecordTieBreakerHeat), RecordingStep::TieBreakerHeat },
        { 0, 1, timerName(T::RecordOverallHeat), RecordingStep::OverallHeat } };
    for (const auto &c : cases) {
        state.stage = c.overall ? DayStage::OverallFinal
            : c.tieBreaker      ? DayStage::TieBreakers
                                : DayStage::GroupHeats;
        toGreen();
        finishHeat();
        EXPECT_TRUE(timers.isRunning(c.timer)) << c.timer.toStdString();
        recorded.reset();
        ASSERT_TRUE(timers.fire(c.timer));
        EXPECT_EQ(recorded, c.step);
    }
}

TEST_F(RaceConsoleTest, AHeatIsCancelledOnlyAfterASecondOfRacingAndStartRaceWaitsTenSeconds)
{
    toGreen();
    at(990);
    EXPECT_FALSE(console.cancel());
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Running);
    EXPECT_TRUE(sent.isEmpty());

    at(1010);
    EXPECT_TRUE(console.cancel());
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Cancelled);
    EXPECT_FALSE(console.heatInProgress());
    EXPECT_FALSE(console.lights().green);
    EXPECT_EQ(sent, QList<QByteArray> { "*" });
    EXPECT_EQ(timers.running(), QStringList({ timerName(T::CancelWait) }));
    EXPECT_EQ(timers.interval(timerName(T::CancelWait)), 10000);

    // The controller's "*" for the cancelled heat records nothing.
    report('*', 1100);
    EXPECT_FALSE(timers.isRunning(timerName(T::RecordRegularHeat)));
    EXPECT_FALSE(console.controls().startRace);
    EXPECT_TRUE(console.controls().startRaceWaiting);
    ASSERT_TRUE(timers.fire(timerName(T::CancelWait)));
    EXPECT_TRUE(console.controls().startRace);
    EXPECT_FALSE(console.controls().startRaceWaiting);
    EXPECT_FALSE(recorded);
}

// CANCEL goes by the race clock, whatever lane 1 shows: a false trip there,
// an empty lane 1 (9.99 at once) or a race over before one second.
struct CancelCase {
    const char *name;
    const char *lane1;
    std::vector<std::pair<char, int>> reports; // lane, ms after green
    int cancelMs; // the race clock's tick, then CANCEL
    bool cancels;
};

void PrintTo(const CancelCase &c, std::ostream *os)
{
    *os << c.name;
}

class CancelByTheRaceClock : public RaceConsoleTest, public ::testing::WithParamInterface<CancelCase> { };

TEST_P(CancelByTheRaceClock, CancelActsOnceTheRaceClockHasRunASecond)
{
    const CancelCase &c = GetParam();
    console.heat().setEntrants(QString::fromLatin1(c.lane1), "BOB - 2", "CY - 3");
    toGreen();
    for (const auto &[lane, ms] : c.reports)
        report(lane, ms);
    at(c.cancelMs);
    timers.fire(timerName(T::RaceClock));
    EXPECT_EQ(console.cancel(), c.cancels);
    EXPECT_EQ(console.heat().cancelled(), c.cancels);
    EXPECT_EQ(console.controls().cancel, !c.cancels);
    EXPECT_EQ(sent.count("*"), c.cancels ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lanes, CancelByTheRaceClock,
    ::testing::Values(CancelCase { "FalseTripOnLaneOne", "ANN - 1", { { '1', 500 } }, 1500, true },
        CancelCase { "FalseTripBeforeASecond", "ANN - 1", { { '1', 500 } }, 900, false },
        CancelCase { "EveryLaneTrippedBeforeASecond", "ANN - 1", { { '1', 300 }, { '2', 400 }, { '3', 500 } },
            1200, true },
        CancelCase { "EmptyLaneOneWaitsASecondToo", "none", {}, 10, false },
        CancelCase { "EmptyLaneOneAfterASecond", "none", {}, 1000, true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RaceConsoleTest, AHeatTheLinkDroppedInIsRecordedOnlyOnTheOfficialsWord)
{
    for (const bool record : { false, true }) {
        asked.reset();
        recorded.reset();
        toGreen();
        at(1500);
        console.linkProblem("/dev/ttyUSB0");
        finishHeat();
        EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);
        EXPECT_TRUE(console.heatInProgress());
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->size(), 1);
        EXPECT_TRUE(asked->first().contains("/dev/ttyUSB0")) << asked->first().toStdString();
        EXPECT_FALSE(timers.isRunning(timerName(T::RecordRegularHeat)));

        console.answer(record);
        EXPECT_FALSE(console.doubts().any());
        if (record) {
            EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
            ASSERT_TRUE(timers.fire(timerName(T::RecordRegularHeat)));
            EXPECT_EQ(recorded, RecordingStep::RegularHeat);
        } else {
            EXPECT_EQ(console.phase(), RaceConsole::Phase::Ready);
            EXPECT_FALSE(console.lights().green);
            EXPECT_TRUE(timers.running().isEmpty());
        }
    }
}

TEST_F(RaceConsoleTest, ALinkProblemBetweenHeatsOrInSimulateModeRaisesNoDoubt)
{
    console.linkProblem("/dev/ttyUSB0");
    toGreen();
    finishHeat();
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
    EXPECT_FALSE(asked);

    // In simulate mode the track's characters are not read at all.
    timers.fire(timerName(T::RecordRegularHeat));
    console.setSimulate(true);
    toGreen();
    console.linkProblem("/dev/ttyUSB0");
    EXPECT_FALSE(console.doubts().any());
    report('*', 3000);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Running);
}

TEST_F(RaceConsoleTest, TheStandingsPassAndTheSimulatorPollRunOnlyWhenAskedFor)
{
    bool due = false;
    QObject::connect(&console, &RaceConsole::standingsPassDue, [&] { due = true; });
    EXPECT_FALSE(timers.fire(timerName(T::StandingsPass)));
    console.startStandingsPass();
    ASSERT_TRUE(timers.fire(timerName(T::StandingsPass)));
    EXPECT_TRUE(due);
    EXPECT_FALSE(timers.isRunning(timerName(T::StandingsPass)));

    console.setSimulate(true);
    EXPECT_TRUE(timers.isRunning(timerName(T::SimulatorPoll)));
    console.setSimulate(false);
    EXPECT_FALSE(timers.isRunning(timerName(T::SimulatorPoll)));
}

TEST_F(RaceConsoleTest, TheSettingsSetTheClockAndLightIntervals)
{
    RaceControlSettings s;
    s.clockTickInterval = 20;
    s.startLightInterval = 300;
    console.setSettings(s);
    EXPECT_EQ(timers.interval(timerName(T::RaceClock)), 20);
    EXPECT_EQ(timers.interval(timerName(T::StartLights)), 300);
}

TEST_F(RaceConsoleTest, BrowsingIsOffWhileAHeatRunsAndComesBackAsItWas)
{
    console.programmeLoaded(3);
    console.browsed(false, 2, 3); // > to heat 2 of 3: both ways open
    const auto browsing = [this] { return std::pair(console.controls().previous, console.controls().next); };
    EXPECT_EQ(browsing(), std::pair(true, true));
    console.startPressed();
    EXPECT_EQ(browsing(), std::pair(false, false));
    EXPECT_FALSE(console.controls().startRace);
    toGreen();
    finishHeat();
    EXPECT_EQ(browsing(), std::pair(false, false));
    ASSERT_TRUE(timers.fire(timerName(T::RecordRegularHeat)));
    EXPECT_EQ(browsing(), std::pair(true, true));

    // A start the track never heard gives everything back at once.
    console.startPressed();
    console.startNotHeard();
    EXPECT_EQ(browsing(), std::pair(true, true));
    EXPECT_TRUE(console.controls().startRace);

    // START RACE does not come back while a heat is on the track.
    console.startPressed();
    toGreen();
    console.startRaceBack();
    EXPECT_FALSE(console.controls().startRace);
    console.programmeComplete();
    EXPECT_FALSE(console.controls().startRace);
    EXPECT_FALSE(console.controls().cancel);
}

TEST_F(RaceConsoleTest, ReCalcAndOverAllRunOneStepAtATimeAndStayOffForAMoment)
{
    using B = RaceConsole::ButtonStep;
    ASSERT_TRUE(console.beginButtonStep(B::OverAll));
    EXPECT_FALSE(console.beginButtonStep(B::ReCalc)); // one step at a time
    EXPECT_FALSE(console.controls().overAll);
    EXPECT_TRUE(console.controls().reCalc);
    console.endButtonStep();
    EXPECT_FALSE(console.controls().overAll);
    EXPECT_EQ(timers.interval(timerName(T::ButtonHold)), 1000);
    ASSERT_TRUE(timers.fire(timerName(T::ButtonHold)));
    EXPECT_TRUE(console.controls().overAll);

    // A ReCalc with nothing more to do stays off after the moment is over.
    ASSERT_TRUE(console.beginButtonStep(B::ReCalc));
    console.reCalcOffForGood();
    console.endButtonStep();
    ASSERT_TRUE(timers.fire(timerName(T::ButtonHold)));
    EXPECT_FALSE(console.controls().reCalc);
}

TEST_F(RaceConsoleTest, AProgrammeIsLoadedOnceAndOpenClassOnlyWithRacers)
{
    for (const bool openClass : { false, true }) {
        console.opened(openClass);
        EXPECT_TRUE(console.controls().groups14);
        EXPECT_EQ(console.controls().openClass, openClass);
        console.programmeLoaded(0);
        EXPECT_FALSE(console.controls().groups14);
        EXPECT_FALSE(console.controls().openClass);
        EXPECT_FALSE(console.controls().startRace); // no heats: nothing to start
        EXPECT_FALSE(console.controls().next);
    }
}

} // namespace

TEST_F(RaceConsoleTest, AnImplausibleHeatIsAskedAboutAndNoLeavesItToRaceAgain)
{
    // Lane 2 home in 0.40 s: a false trip.
    toGreen();
    report('2', 400);
    report('1', 2100);
    report('3', 2300);
    report('*', 3000);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);
    ASSERT_TRUE(asked);
    ASSERT_EQ(asked->size(), 1);
    EXPECT_TRUE(asked->first().startsWith(QStringLiteral("Lane 2 (BOB - 2) finished in 0.40 seconds")))
        << asked->first().toStdString();
    console.answer(false);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Ready);
    EXPECT_FALSE(recorded);

    // A lower minimum takes the same heat as raced.
    asked.reset();
    console.setMinimumLaneTime(30);
    toGreen();
    report('2', 400);
    report('1', 2100);
    report('3', 2300);
    report('*', 3000);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
    EXPECT_FALSE(asked);
}

TEST_F(RaceConsoleTest, TheClockRunsFromWhenTheStartReachedTheTrackNotFromWhenTheConsoleHeardOfIt)
{
    // "SR" reached the track 7 ms before the window got round to the console.
    const std::int64_t reachedNs = clock.monotonicNs();
    clock.advanceMs(7);
    console.startHeat(reachedNs);
    clock.advanceMs(500);
    ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
    clock.advanceMs(500);
    ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
    // Green was due 1000 ms after the start reached the track, 7 ms ago.
    const std::int64_t greenNs = reachedNs + 1000 * 1000000LL;
    console.characterReceived('1', greenNs + 2500 * 1000000LL);
    EXPECT_EQ(console.heat().laneTime(1), "2.50");
}

TEST_F(RaceConsoleTest, AResultIsShownBeforeItsLastHeatFileIsWrittenAndTheFileFollowsAtOnce)
{
    const QString lastHeat = QStringLiteral("Groups1-4/Grp14Race.dat");
    std::optional<bool> writtenWhenShown;
    QString shownTime;
    QObject::connect(&console, &RaceConsole::heatEvent, [&](const HeatEffects &e) {
        if (!e.lastHeatDue)
            return;
        writtenWhenShown = root.exists(lastHeat);
        shownTime = console.heat().lane(3).time;
    });
    toGreen();
    report('1', 2100);
    report('2', 2200);
    report('3', 2300);
    at(2310);
    timers.fire(timerName(T::RaceClock)); // the tick after the last report: race over
    ASSERT_TRUE(writtenWhenShown);
    EXPECT_FALSE(*writtenWhenShown);
    EXPECT_EQ(shownTime, QStringLiteral("2.30"));
    EXPECT_TRUE(root.exists(lastHeat)); // written before the event's handling ended
}

#include "ui/ControlNames.h"
#include "ui/Lamp.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QTimer>

#include <QGroupBox>

#include <gtest/gtest.h>

#include <utility>

using namespace hb;
using namespace hb::test;

namespace {

const QColor Grey(40, 40, 40); // an unlit lamp

class RaceHeatOnTheConsole : public ::testing::Test {
protected:
    explicit RaceHeatOnTheConsole(int simulate = 2)
        : f(simulate)
    {
    }
    void SetUp() override
    {
        f.writeRegistry(3, 3);
        f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "none" },
            { "FAY - 6", "GUS - 7", "HAL - 8" } });
        w = f.open();
        click(w, names::console::loadGroups);
    }
    QString text(QLatin1StringView name) { return textOf(w, name); }
    bool visible(QLatin1StringView name) { return child<QWidget>(w, name)->isVisible(); }
    bool enabled(QLatin1StringView name) { return child<QWidget>(w, name)->isEnabled(); }
    QColor lamp(QLatin1StringView name) { return child<Lamp>(w, name)->color(); }

    ConsoleFixture f;
    RaceControlWindow *w = nullptr;
};

class SimulatedHeatOnTheConsole : public RaceHeatOnTheConsole {
protected:
    SimulatedHeatOnTheConsole()
        : RaceHeatOnTheConsole(1)
    {
    }
};

TEST_F(RaceHeatOnTheConsole, StartRaceSendsSrAndRunsTheLightsToGreen)
{
    click(w, names::console::next);
    click(w, names::console::previous); // both browsing buttons... Prev off at heat 1, Next on
    click(w, names::console::startRace);
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
    EXPECT_EQ(text(names::console::status), QStringLiteral("Start Racing..."));
    EXPECT_FALSE(enabled(names::console::startRace));
    EXPECT_FALSE(enabled(names::console::next));
    EXPECT_FALSE(enabled(names::console::previous));
    EXPECT_EQ(lamp(names::console::leftRed), QColor(255, 0, 0));
    EXPECT_EQ(lamp(names::console::rightRed), QColor(255, 0, 0));
    f.clock.advanceMs(500);
    ASSERT_TRUE(f.fire(names::console::startLights));
    EXPECT_EQ(lamp(names::console::leftRed), Grey);
    EXPECT_EQ(lamp(names::console::leftYellow), QColor(255, 255, 0));
    EXPECT_EQ(lamp(names::console::rightYellow), QColor(255, 255, 0));
    EXPECT_FALSE(enabled(names::console::cancel));
    f.clock.advanceMs(500);
    ASSERT_TRUE(f.fire(names::console::startLights));
    EXPECT_EQ(lamp(names::console::leftYellow), Grey);
    EXPECT_EQ(lamp(names::console::leftGreen), QColor(0, 255, 0));
    EXPECT_EQ(lamp(names::console::rightGreen), QColor(0, 255, 0));
    EXPECT_TRUE(enabled(names::console::cancel));
    EXPECT_FALSE(w->timerEnabled(names::console::startLights));
    EXPECT_TRUE(w->timerEnabled(names::console::raceClock));
    EXPECT_TRUE(w->heat().raceRunning());
}

TEST_F(RaceHeatOnTheConsole, ReportsGivePlacesTimesSpeedsAndABlinkingWinner)
{
    f.startHeat();
    f.report('2', 2505);
    EXPECT_EQ(text(names::console::status), QStringLiteral("Racing Cars in Progress..."));
    f.report('1', 2612);
    f.report('3', 2739);
    f.tick(2740);
    EXPECT_EQ(w->heat().lanePlace(1), 2);
    EXPECT_EQ(w->heat().lanePlace(2), 1);
    EXPECT_EQ(w->heat().lanePlace(3), 3);
    EXPECT_EQ(text(names::console::laneTime[0]), QStringLiteral("2.61"));
    EXPECT_EQ(text(names::console::laneTime[1]), QStringLiteral("2.50"));
    EXPECT_EQ(text(names::console::laneTime[2]), QStringLiteral("2.73"));
    EXPECT_EQ(text(names::console::laneSpeed[1]), QStringLiteral("218.2"));
    EXPECT_EQ(text(names::console::status), QStringLiteral("Race Over..."));
    EXPECT_EQ(text(names::console::laneWinner[1]), QStringLiteral("WINNER"));
    EXPECT_TRUE(visible(names::console::laneWinner[1]));
    EXPECT_FALSE(visible(names::console::laneWinner[0]));
    EXPECT_FALSE(w->timerEnabled(names::console::raceClock));
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" }); // every lane finished: nothing more is sent
    ASSERT_TRUE(w->timerEnabled(names::console::winnerBlink));
    EXPECT_EQ(child<QTimer>(w, names::console::winnerBlink)->interval(), 400);
    f.fire(names::console::winnerBlink);
    EXPECT_TRUE(visible(names::console::laneWinner[1]));
    f.fire(names::console::winnerBlink);
    EXPECT_FALSE(visible(names::console::laneWinner[1]));
    f.fire(names::console::winnerBlink);
    EXPECT_TRUE(visible(names::console::laneWinner[1]));
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/Grp14Race.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.61\",\"2.50\",\"2.73\"\r\n"));
}

TEST_F(RaceHeatOnTheConsole, TheControllersStarRecordsTheHeatAndShowsTheNext)
{
    f.startHeat();
    f.report('1', 2500);
    f.report('2', 2600);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    EXPECT_FALSE(w->heat().raceRunning());
    ASSERT_TRUE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_FALSE(w->timerEnabled(names::console::tieBreakerHeatDone));
    f.clock.advanceMs(10);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
    EXPECT_EQ(text(names::console::currentHeat), QStringLiteral("2"));
    EXPECT_EQ(text(names::console::laneRacer[0]), QStringLiteral("DEE - 4"));
    EXPECT_EQ(text(names::console::nextLaneRacer[0]), QStringLiteral("FAY - 6"));
    // The heat just raced stays in the lane boxes, WINNER steady, until the next START RACE.
    const std::pair<QLatin1StringView, const char *> kept[] = {
        { names::console::laneTime[0], "2.50" },
        { names::console::laneTime[1], "2.60" },
        { names::console::laneTime[2], "2.70" },
        { names::console::laneSpeed[0], "218.2" },
        { names::console::laneSpeed[1], "209.8" },
        { names::console::laneSpeed[2], "202.0" },
        { names::console::laneWinner[0], "WINNER" },
        { names::console::laneWinner[1], "" },
        { names::console::laneWinner[2], "" },
    };
    for (const auto &[box, shown] : kept)
        EXPECT_EQ(text(box), QString::fromLatin1(shown)) << QString(box).toStdString();
    EXPECT_TRUE(visible(names::console::laneWinner[0]));
    EXPECT_EQ(lamp(names::console::leftGreen), Grey);
    EXPECT_EQ(lamp(names::console::rightGreen), Grey);
    EXPECT_FALSE(w->timerEnabled(names::console::winnerBlink));
    EXPECT_TRUE(enabled(names::console::startRace));
    EXPECT_FALSE(enabled(names::console::cancel));
    EXPECT_TRUE(enabled(names::console::next));
    EXPECT_TRUE(enabled(names::console::previous)); // back to the heat just run
    EXPECT_EQ(text(names::console::status), QStringLiteral("Ready to Race - Click on START RACE button..."));
    const QByteArray log = f.root.read(QStringLiteral("RaceResults/raceresults.dat"));
    EXPECT_TRUE(log.contains("ANN - 1       BOB - 2       CY - 3        2.50")) << log.toStdString();
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/Grp14Results.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"));

    f.startHeat(); // the next heat: its lanes start empty
    for (QLatin1StringView b : { names::console::laneTime[0], names::console::laneSpeed[0] })
        EXPECT_EQ(text(b), QString()) << QString(b).toStdString();
    EXPECT_FALSE(visible(names::console::laneWinner[0]));
}

// Notes, for each watched box, whether the last heat's file was there when the
// box was first painted showing something.
class PaintedBeforeFile : public QObject {
public:
    PaintedBeforeFile(const TestRoot &root, const QList<QWidget *> &boxes)
        : m_root(root)
    {
        for (QWidget *b : boxes)
            b->installEventFilter(this);
    }
    QMap<QString, bool> fileThere; // by object name

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || fileThere.contains(watched->objectName()))
            return false;
        const auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && !edit->text().isEmpty())
            fileThere[watched->objectName()] = m_root.exists(QStringLiteral("Groups1-4/Grp14Race.dat"));
        return false;
    }

private:
    const TestRoot &m_root;
};

TEST_F(RaceHeatOnTheConsole, TheResultIsPaintedInItsBoxesBeforeTheLastHeatFileIsWritten)
{
    namespace c = names::console;
    QList<QWidget *> boxes;
    for (size_t i = 0; i < 3; ++i)
        boxes << child<QWidget>(w, c::laneTime[i]) << child<QWidget>(w, c::laneSpeed[i]);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)); // painted only once on the screen
    f.startHeat();
    f.report('2', 2505);
    f.report('1', 2612);
    f.report('3', 2739);
    QFile::remove(f.root.root().data(QStringLiteral("Groups1-4/Grp14Race.dat")));
    PaintedBeforeFile painted(f.root, boxes);
    f.tick(2740);
    // Painted within the clock's step that ended the heat, before the file.
    for (QWidget *b : boxes)
        EXPECT_EQ(painted.fileThere.value(b->objectName(), true), false) << b->objectName().toStdString();
    EXPECT_TRUE(f.root.exists(QStringLiteral("Groups1-4/Grp14Race.dat")));
}

TEST_F(RaceHeatOnTheConsole, TheHeatJustRecordedStaysInLastHeatUntilTheNextStarts)
{
    namespace c = names::console;
    EXPECT_EQ(child<QGroupBox>(w, c::lastHeat)->title(), QStringLiteral("Last Heat"));
    f.startHeat();
    f.report('2', 2505);
    f.report('1', 2612);
    f.report('3', 2739);
    f.tick(2750);
    f.report('*', 2800);
    f.clock.advanceMs(10);
    ASSERT_TRUE(f.fire(c::regularHeatDone));
    // The lane boxes show the next heat; the panel keeps the one that ran.
    EXPECT_EQ(text(c::laneRacer[0]), QStringLiteral("DEE - 4"));
    EXPECT_EQ(child<QGroupBox>(w, c::lastHeat)->title(), QStringLiteral("Last Heat: 1 of 3"));
    EXPECT_EQ(text(c::lastHeatLane[0]), QStringLiteral("LANE 1: ANN - 1\n2.61  2nd"));
    EXPECT_EQ(text(c::lastHeatLane[1]), QStringLiteral("LANE 2: BOB - 2\n2.50  1st  WINNER"));
    EXPECT_EQ(text(c::lastHeatLane[2]), QStringLiteral("LANE 3: CY - 3\n2.73  3rd"));
    f.clock.advanceMs(60000);
    EXPECT_EQ(child<QGroupBox>(w, c::lastHeat)->title(), QStringLiteral("Last Heat: 1 of 3"));

    click(w, c::startRace);
    EXPECT_EQ(child<QGroupBox>(w, c::lastHeat)->title(), QStringLiteral("Last Heat"));
    EXPECT_EQ(text(c::lastHeatLane[1]).trimmed(), QString());
}

TEST_F(RaceHeatOnTheConsole, AfterEachHeatTheOneJustRunIsOneStepBack)
{
    // Raced from heat 1 without a look ahead: < was off at heat 1 and must
    // not stay off once the console has moved on.
    struct After {
        int heat; // on the console after the recording
        bool previous, next;
    };
    for (const After &a : { After { 2, true, true }, After { 3, true, false } }) {
        f.startHeat();
        f.report('1', 2500);
        f.report('2', 2600);
        if (f.context.racingDay().state().heatLane(3, f.context.racingDay().state().CurrentHeat)
            != QStringLiteral("none"))
            f.report('3', 2700);
        f.tick(2710);
        f.report('*', 2800);
        if (visible(names::question::panel))
            click(w, names::question::choice1); // "Record"
        ASSERT_TRUE(f.fire(names::console::regularHeatDone)) << a.heat;
        ASSERT_EQ(f.context.racingDay().state().CurrentHeat, a.heat);
        EXPECT_EQ(enabled(names::console::previous), a.previous) << a.heat;
        EXPECT_EQ(enabled(names::console::next), a.next) << a.heat;
    }
    click(w, names::console::previous);
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
    EXPECT_EQ(text(names::console::laneRacer[0]), QStringLiteral("DEE - 4"));
}

// The counter passing the last heat does not end the programme while heats
// passed over with > are not raced: the console goes back to them first.
TEST_F(RaceHeatOnTheConsole, TheProgrammeEndsOnlyWhenEveryHeatIsRecordedAndThenStartsTheStandingsPass)
{
    auto race = [&] {
        f.startHeat();
        f.report('1', 2500);
        f.report('2', 2600);
        if (f.context.racingDay().state().heatLane(3, f.context.racingDay().state().CurrentHeat)
            != QStringLiteral("none"))
            f.report('3', 2700);
        f.tick(2710);
        f.report('*', 2800);
        if (visible(names::question::panel))
            click(w, names::question::choice1); // "Record"
        ASSERT_TRUE(f.fire(names::console::regularHeatDone));
        f.clock.advanceMs(60000);
    };
    click(w, names::console::next);
    click(w, names::console::next);
    EXPECT_FALSE(enabled(names::console::next));
    race();
    EXPECT_EQ(text(names::console::status).toStdString(),
        "Heats 1 and 2 are not raced yet - Click on START RACE button...");
    EXPECT_EQ(text(names::console::currentHeat), QStringLiteral("1"));
    EXPECT_FALSE(regularHeatsDone(f.context.racingDay().state().stage));
    EXPECT_FALSE(w->timerEnabled(names::console::standingsPass));
    race();
    EXPECT_EQ(text(names::console::currentHeat), QStringLiteral("2"));
    race();
    EXPECT_EQ(text(names::console::status), QStringLiteral("RACING COMPLETE..."));
    EXPECT_FALSE(enabled(names::console::startRace));
    EXPECT_FALSE(enabled(names::console::cancel));
    EXPECT_EQ(text(names::console::laneRacer[0]), QString());
    EXPECT_TRUE(regularHeatsDone(f.context.racingDay().state().stage));
    EXPECT_TRUE(enabled(names::console::previous));
    EXPECT_TRUE(w->timerEnabled(names::console::standingsPass));
}

TEST_F(RaceHeatOnTheConsole, CancelBelowOneSecondDoesNothingAndAtOneSecondCancels)
{
    click(w, names::console::next);
    click(w, names::console::previous);
    f.startHeat();
    f.at(800);
    click(w, names::console::cancel);
    EXPECT_TRUE(enabled(names::console::cancel));
    EXPECT_FALSE(f.window()->heat().cancelled());
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
    f.at(1000);
    click(w, names::console::cancel);
    EXPECT_TRUE(f.window()->heat().cancelled());
    EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*" }));
    EXPECT_EQ(text(names::console::status), QStringLiteral("RACING CANCELLED..."));
    EXPECT_EQ(text(names::console::startRace), QStringLiteral("Wait..."));
    EXPECT_FALSE(enabled(names::console::startRace));
    EXPECT_FALSE(enabled(names::console::cancel));
    EXPECT_TRUE(enabled(names::console::next));
    EXPECT_FALSE(enabled(names::console::previous));
    EXPECT_EQ(text(names::console::laneTime[0]), QString());
    EXPECT_EQ(lamp(names::console::leftGreen), Grey);
    EXPECT_FALSE(w->timerEnabled(names::console::raceClock));
    EXPECT_TRUE(w->timerEnabled(names::console::startRaceBack));
    f.report('*', 1100);
    EXPECT_EQ(text(names::console::status), QStringLiteral("RACING CANCELLED..."));
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    f.clock.advanceMs(10000);
    ASSERT_TRUE(f.fire(names::console::startRaceBack));
    EXPECT_TRUE(enabled(names::console::startRace));
    EXPECT_EQ(text(names::console::startRace), QStringLiteral("START RACE"));
    EXPECT_FALSE(f.root.exists(QStringLiteral("Groups1-4/Grp14Race.dat")));
}

TEST_F(RaceHeatOnTheConsole, TheCancelsTimerNeverGivesStartRaceBackToARunningHeat)
{
    f.startHeat();
    f.at(1500);
    click(w, names::console::cancel);
    f.report('*', 1600);
    // ">" gives START RACE back at once; the heat it starts ends the cancel's wait.
    click(w, names::console::next);
    EXPECT_TRUE(enabled(names::console::startRace));
    f.startHeat();
    EXPECT_EQ(text(names::console::startRace), QStringLiteral("START RACE"));
    f.tick(9300); // 10.8 s after the cancel
    EXPECT_FALSE(w->timerEnabled(names::console::startRaceBack));
    EXPECT_FALSE(f.fire(names::console::startRaceBack));
    EXPECT_FALSE(enabled(names::console::startRace));
    EXPECT_TRUE(w->heat().raceRunning());
    EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*", "SR" }));
}

TEST_F(RaceHeatOnTheConsole, PortProblemsAreShownAndTheNextStartTriesAgain)
{
    f.link->failOpen = true;
    click(w, names::console::startRace);
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("/dev/ttyFAKE"))) << w->problemText().toStdString();
    EXPECT_TRUE(enabled(names::console::startRace));
    EXPECT_TRUE(enabled(names::console::next));
    EXPECT_FALSE(w->timerEnabled(names::console::startLights));
    f.link->failOpen = false;
    click(w, names::console::startRace);
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
    EXPECT_TRUE(w->timerEnabled(names::console::startLights));
    EXPECT_TRUE(w->problemText().isEmpty());
}

TEST_F(RaceHeatOnTheConsole, ARecordingStepThatFailsKeepsTheHeatAndTheWindowUsable)
{
    f.startHeat();
    // The results log cannot be written once the heat runs: a folder stands
    // where the file should be. (START RACE would have refused it before.)
    QFile::remove(f.root.root().data(QStringLiteral("RaceResults/raceresults.dat")));
    QDir().mkpath(f.root.root().data(QStringLiteral("RaceResults/raceresults.dat")));
    f.report('1', 2500);
    f.report('2', 2600);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_FALSE(w->problemText().isEmpty());
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    EXPECT_TRUE(enabled(names::console::startRace));
    EXPECT_FALSE(enabled(names::console::cancel));
    EXPECT_EQ(text(names::console::laneRacer[0]), QStringLiteral("ANN - 1"));
}

TEST_F(SimulatedHeatOnTheConsole, SimulatorButtonsFinishTheLanesAndRaceOverEndsTheHeat)
{
    f.startHeat();
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" }); // sent in simulate mode too
    f.link->deliver('1', f.clock.monotonicNs() + 1); // the port is not read
    EXPECT_EQ(w->heat().lanePlace(1), 0);
    f.at(1000);
    click(w, names::console::simulateRaceOver);
    EXPECT_FALSE(w->heat().raceOver());
    EXPECT_EQ(w->heat().receivedText(), QString());
    f.at(2345);
    click(w, names::console::simulateLane[2]);
    f.at(2400);
    click(w, names::console::simulateLane[0]);
    f.at(2500);
    click(w, names::console::simulateLane[1]);
    f.tick(2510);
    EXPECT_EQ(text(names::console::laneTime[2]), QStringLiteral("2.34"));
    EXPECT_EQ(text(names::console::laneTime[0]), QStringLiteral("2.40"));
    EXPECT_EQ(text(names::console::laneWinner[2]), QStringLiteral("WINNER"));
    EXPECT_TRUE(w->heat().raceOver());
    // The simulator's timer keeps applying the standing text.
    f.fire(names::console::simulatorTick);
    EXPECT_EQ(text(names::console::status), QStringLiteral("Racing Cars in Progress..."));
    EXPECT_EQ(w->heat().lanePlace(2), 3);
    click(w, names::console::simulateRaceOver);
    EXPECT_TRUE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_FALSE(w->heat().raceRunning());
}

TEST_F(SimulatedHeatOnTheConsole, CancelInSimulateModeEndsTheHeatByItself)
{
    f.startHeat();
    f.at(1500);
    click(w, names::console::cancel);
    EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*" }));
    ASSERT_TRUE(f.fire(names::console::simulatorTick));
    EXPECT_FALSE(w->heat().raceRunning());
    EXPECT_EQ(text(names::console::status), QStringLiteral("RACING CANCELLED..."));
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
}

} // namespace

#include "event/ConsoleTimers.h"
#include "event/ManualTimerSource.h"
#include "event/RaceConsole.h"
#include "event/ResultsJournal.h"
#include "files/DataFiles.h"
#include "track/protocol/CustomProfileProtocol.h"
#include "track/protocol/TrackProtocols.h"

#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace hb;
namespace T = hb::ConsoleTimers;

namespace {

// The console with a timer that times the cars itself; the timer's bytes are
// fed by hand and every console timer is fired by hand.
class TimerConsoleTest : public ::testing::Test {
protected:
    void use(const char *timer, std::array<int, 3> laneMap = { 1, 2, 3 })
    {
        protocol = makeProtocol(QString::fromLatin1(timer));
        console.setTimer(protocol.get(), laneMap);
    }
    TimerConsoleTest()
        : console(state, root.root(), clock, timers)
    {
        console.setSettings({});
        console.heat().setEntrants("ANN - 1", "BOB - 2", "CY - 3");
        QObject::connect(&console, &RaceConsole::sendToTrack, [this](const QByteArray &m) { sent << m; });
        QObject::connect(&console, &RaceConsole::heatStatus, [this](ConsoleNotice n) { notices << n; });
        QObject::connect(&console, &RaceConsole::recordingDue, [this](RecordingStep s) { recorded = s; });
    }
    void fromTimer(const QByteArray &bytes)
    {
        for (char c : bytes)
            console.characterReceived(c, clock.monotonicNs());
    }
    QStringList lanes() const
    {
        QStringList out;
        for (int n = 1; n <= 3; ++n) {
            const LaneBoxes &l = console.heat().lane(n);
            out << l.time + (l.winnerCaption.isEmpty() ? QString() : QStringLiteral(" ") + l.winnerCaption);
        }
        return out;
    }

    test::TestRoot root;
    test::FakeClock clock;
    RaceState state;
    ManualTimerSource timers;
    RaceConsole console;
    std::unique_ptr<TrackProtocol> protocol;
    QList<QByteArray> sent;
    QList<ConsoleNotice> notices;
    std::optional<RecordingStep> recorded;
};

} // namespace

TEST_F(TimerConsoleTest, TheTrackControllerKeepsTheConsoleAsItWas)
{
    use("controller");
    EXPECT_FALSE(console.timerStartsItself());
}

TEST_F(TimerConsoleTest, StartRaceReadsTheGateArmsAndSendsNothingUntilTheResult)
{
    use("fasttrack");
    ASSERT_TRUE(console.timerStartsItself());
    console.startTimerHeat();
    EXPECT_EQ(sent, QList<QByteArray> { "RG" });
    fromTimer("0\r\n");
    // Lanes D to F, the timer's others, are masked; the gate is not read again.
    EXPECT_EQ(sent, (QList<QByteArray> { "RG", "MG", "MD", "ME", "MF" }));
    EXPECT_TRUE(console.timerArmed());
    EXPECT_TRUE(console.controls().cancel);
    EXPECT_EQ(notices.last(), ConsoleNotice::TimerArmed);
    const qsizetype armed = sent.size();

    clock.advanceMs(2500);
    fromTimer("A=2.8315! B=2.83");
    EXPECT_EQ(notices.last(), ConsoleNotice::RacingInProgress);
    EXPECT_TRUE(console.lights().green);
    fromTimer("49\" C=0.000\r\n");
    EXPECT_EQ(sent.size(), armed);
    EXPECT_EQ(lanes(), (QStringList { "2.83 WINNER", "2.83", "9.99" }));
    EXPECT_EQ(console.heat().laneTime(1), QStringLiteral("2.83"));
    EXPECT_EQ(console.heat().laneTime(3), QStringLiteral("9.99"));
    // One car short: the official is asked before it counts.
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);
    console.answer(true);
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
    ASSERT_TRUE(timers.fire(T::RecordRegularHeat));
    EXPECT_EQ(recorded, RecordingStep::RegularHeat);
    EXPECT_TRUE(readJournal(root.root())->isEmpty()); // until the recording step has recorded it
    console.heatRecorded();

    auto journal = readJournal(root.root());
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->size(), 1);
    const JournalEntry &e = journal->first();
    EXPECT_EQ(e.source, QStringLiteral("timer"));
    EXPECT_EQ(e.programme, QStringLiteral("Groups 1-4"));
    EXPECT_EQ(e.lanes[0], (JournalLane { QStringLiteral("2.8315"), 1, true }));
    EXPECT_EQ(e.lanes[1], (JournalLane { QStringLiteral("2.8349"), 2, true }));
    EXPECT_EQ(e.lanes[2], (JournalLane { QStringLiteral("0.000"), 0, false }));
}

TEST_F(TimerConsoleTest, AnOpenGateStopsTheStart)
{
    use("champ");
    console.startTimerHeat();
    EXPECT_EQ(sent, QList<QByteArray> { "rs\r" });
    fromTimer("1\r\n");
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(notices.last(), ConsoleNotice::GateOpen);
    EXPECT_FALSE(console.timerArmed());
    EXPECT_TRUE(console.controls().startRace);
    EXPECT_FALSE(console.heatInProgress());
}

TEST_F(TimerConsoleTest, TimesRoundOnTheirDigitsAndPlacesComeFromTheTimer)
{
    const struct {
        const char *timer;
        std::array<int, 3> laneMap;
        QByteArray line;
        QStringList shown;
    } cases[] = {
        // Placed equal first: both WINNER, no hundredth taken off either.
        { "fasttrackp", { 1, 2, 3 }, "A=2.835! B=2.835! C=3.1#\r\n",
            { "2.84 WINNER", "2.84 WINNER", "3.10" } },
        // 9.99 s or more is no finish; the journal keeps the real time.
        { "fasttrackp", { 1, 2, 3 }, "A=9.984! B=9.990\" C=10.2#\r\n", { "9.98 WINNER", "9.99", "9.99" } },
        // The lane map: track lane 1 is timer lane C.
        { "newbold", { 3, 2, 1 }, "3 2.5000 1 2.6000 2 2.7000\r\n", { "2.50 WINNER", "2.70", "2.60" } },
        // A timer lane not on the map does not take a place from the track's lanes.
        { "compatible", { 2, 3, 4 }, "1 2.1000 3 2.2000 2 2.3000 4 2.4000\r\n",
            { "2.30", "2.20 WINNER", "2.40" } },
    };
    for (const auto &c : cases) {
        use(c.timer, c.laneMap);
        console.startTimerHeat();
        fromTimer(c.line);
        EXPECT_EQ(lanes().join(u'|').toStdString(), c.shown.join(u'|').toStdString())
            << c.timer << " " << c.line.toStdString();
        console.stopHeatTimers();
    }
}

TEST_F(TimerConsoleTest, CancelActsAsSoonAsTheTimerIsArmed)
{
    use("newbold");
    console.startTimerHeat();
    EXPECT_EQ(sent, QList<QByteArray> { " " });
    ASSERT_TRUE(console.cancel());
    EXPECT_EQ(sent, (QList<QByteArray> { " ", " " }));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Cancelled);
    EXPECT_EQ(notices.last(), ConsoleNotice::RacingCancelled);
    // The cancelled heat's result, should it come, is not taken.
    fromTimer("1 2.5000 2 2.6000 3 2.7000\r\n");
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Cancelled);
    EXPECT_FALSE(readJournal(root.root())->size());
}

TEST_F(TimerConsoleTest, ALateResultIsForcedWhereTheTimerCanElseTheOpenLanesDoNotFinish)
{
    use("fasttrack");
    console.startTimerHeat();
    fromTimer("0\r\n");
    sent.clear();
    ASSERT_TRUE(timers.fire(T::TimerResultWait));
    EXPECT_EQ(sent, QList<QByteArray> { "RA" });
    fromTimer("A=3.100! B=0.000 C=0.000\r\n");
    EXPECT_EQ(lanes(), (QStringList { "3.10 WINNER", "9.99", "9.99" }));

    // The Judge's lines per lane: no answer to the force, what came stands.
    use("judge");
    console.startTimerHeat();
    fromTimer("Lane 2  2.345\r");
    sent.clear();
    ASSERT_TRUE(timers.fire(T::TimerResultWait));
    EXPECT_EQ(sent, QList<QByteArray> { "*" });
    ASSERT_TRUE(timers.fire(T::TimerForceWait));
    EXPECT_EQ(lanes(), (QStringList { "9.99", "2.35 WINNER", "9.99" }));

    // A timer that cannot be forced: the open lanes get no finish at once.
    use("newbold");
    console.startTimerHeat();
    sent.clear();
    ASSERT_TRUE(timers.fire(T::TimerResultWait));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(lanes(), (QStringList { "9.99", "9.99", "9.99" }));
}

TEST_F(TimerConsoleTest, AnUnterminatedResultIsTakenAfterASilence)
{
    use("fasttrackp");
    console.startTimerHeat();
    fromTimer("A=2.500! B=2.600\" C=2.700#");
    EXPECT_TRUE(console.timerArmed());
    clock.advanceMs(TrackProtocol::SilenceMs);
    ASSERT_TRUE(timers.fire(T::TimerQuiet));
    EXPECT_EQ(lanes(), (QStringList { "2.50 WINNER", "2.60", "2.70" }));
}

TEST_F(TimerConsoleTest, AJournalThatCannotBeWrittenIsSaidInWords)
{
    // A folder where the journal should be: the line cannot be added.
    ASSERT_TRUE(QDir().mkpath(heatJournalPath(root.root())));
    QStringList problems;
    QObject::connect(
        &console, &RaceConsole::heatEvent, [&](const HeatEffects &e) { problems += e.problems; });
    use("fasttrackp");
    console.startTimerHeat();
    fromTimer("A=2.500! B=2.600\" C=2.700#\r\n");
    ASSERT_TRUE(timers.fire(T::RecordRegularHeat));
    console.heatRecorded();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("results journal")));
    EXPECT_EQ(lanes(), (QStringList { "2.50 WINNER", "2.60", "2.70" }));
}

TEST_F(TimerConsoleTest, ATimerThePcStartsRunsTheLightsThenTimesTheHeatItself)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("profile.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[commands]\nreset=R\nstart=B\n[result]\nentry=lane,time\nlane=digit\norder=finish\n");
    f.close();
    QString error;
    protocol = CustomProfileProtocol::fromFile(file, &error);
    ASSERT_TRUE(protocol) << error.toStdString();
    console.setTimer(protocol.get(), { 1, 2, 3 });
    EXPECT_FALSE(console.timerStartsItself());
    EXPECT_EQ(console.startMessages(), (QList<QByteArray> { "R", "B" }));

    console.startHeat();
    clock.advanceMs(500);
    ASSERT_TRUE(timers.fire(T::StartLights));
    clock.advanceMs(500);
    ASSERT_TRUE(timers.fire(T::StartLights));
    EXPECT_TRUE(console.lights().green);
    EXPECT_TRUE(console.timerArmed());
    EXPECT_FALSE(timers.isRunning(T::RaceClock)); // the timer times the heat, not the PC's clock
    fromTimer("2 2.6010 1 2.7020 3 2.8030\r\n");
    EXPECT_EQ(lanes(), (QStringList { "2.70", "2.60 WINNER", "2.80" }));
    EXPECT_TRUE(sent.isEmpty());
}

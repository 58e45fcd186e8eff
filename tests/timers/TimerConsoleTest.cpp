#include "event/console/ConsoleTimers.h"
#include "event/console/RaceConsole.h"
#include "event/core/ResultsJournal.h"
#include "files/DataFiles.h"
#include "track/protocol/CustomProfileProtocol.h"
#include "track/protocol/TrackProtocols.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace hb;
using hb::test::ManualTimerSource;
using T = hb::ConsoleTimer;

namespace {

// The console with a timer that times the cars itself; the timer's bytes are
// fed by hand and every console timer is fired by hand.
class TimerConsoleTest : public ::testing::Test {
protected:
    void use(const char *timer, std::array<int, 3> laneMap = { 1, 2, 3 })
    {
        protocol = makeProtocol(QString::fromLatin1(timer));
        console.setTimer(protocol.get(), laneMap);
        sent.clear();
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
    // One step of the command pace, a pace's time later.
    void step()
    {
        clock.advanceMs(100);
        timers.fire(timerName(T::CommandPace));
    }
    // Steps until the console has sent question, then gives the unit's answer.
    void answerUntil(const QByteArray &question, const QByteArray &answer)
    {
        for (int i = 0; i < 10 && !sent.contains(question); ++i) {
            if (!sent.isEmpty() && sent.last() == "RV")
                fromTimer("FAST TRACK K1\r\n");
            if (!sent.isEmpty() && sent.last() == "on\r")
                fromTimer("3\r\n");
            step();
        }
        fromTimer(answer);
    }
    // Steps until the timer is armed (or the start was given up).
    void runArming()
    {
        for (int i = 0; i < 20 && console.timerArming(); ++i) {
            if (!sent.isEmpty() && sent.last() == "RV")
                fromTimer("FAST TRACK K1\r\n");
            if (!sent.isEmpty() && sent.last() == "on\r")
                fromTimer("3\r\n");
            if (!sent.isEmpty() && (sent.last() == "RG" || sent.last() == "rs\r"))
                fromTimer(sent.last() == "RG" ? "1\r\n" : "0\r\n");
            step();
        }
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
    DayState state;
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

TEST_F(TimerConsoleTest, ArmingGoesOneCommandPerStepAndNoReplyStartsTheHeat)
{
    use("fasttrack");
    ASSERT_TRUE(console.timerStartsItself());
    console.startTimerHeat();
    EXPECT_EQ(notices.last(), ConsoleNotice::TimerArming);
    EXPECT_EQ(sent, QList<QByteArray> { "RV" });
    // The unit echoes; the identity names a K: "N1" once, a step later.
    fromTimer("RV\r\nFAST TRACK K3 ver 2.1\r\n");
    EXPECT_EQ(sent.size(), 1);
    step();
    EXPECT_EQ(sent.last(), "N1");
    step();
    EXPECT_EQ(sent.last(), "RG");
    fromTimer("RG\r\n*\r\n"); // an echo and a star: no answer yet
    step();
    EXPECT_EQ(sent.size(), 3);
    fromTimer("1\r\n"); // closed
    for (const char *mask : { "MG", "MD", "ME", "MF" }) {
        EXPECT_EQ(notices.last(), ConsoleNotice::TimerArming);
        step();
        EXPECT_EQ(sent.last(), QByteArray(mask));
        fromTimer(QByteArray(mask) + "\r\n*\r\n"); // echoed, starred
    }
    // Ready only once the last command has gone.
    EXPECT_EQ(notices.last(), ConsoleNotice::TimerArmed);
    EXPECT_TRUE(console.timerArmed());
    EXPECT_FALSE(console.timerRunning());
    EXPECT_FALSE(console.lights().green);
    EXPECT_FALSE(timers.isRunning(timerName(T::ResultWait))); // no force before a start

    // The cars sit a long while; the gate is watched a step at a time.
    clock.advanceMs(30000);
    step();
    EXPECT_EQ(sent.last(), "RG");
    fromTimer("RG1\r\n");
    step();
    fromTimer("0\r\n"); // open: the start once it stays open
    const std::int64_t opened = clock.monotonicNs();
    EXPECT_FALSE(console.timerRunning());
    for (int i = 0; i < 5; ++i) {
        step();
        fromTimer("RG0\r\n");
    }
    EXPECT_TRUE(console.timerRunning());
    EXPECT_EQ(notices.last(), ConsoleNotice::RacingInProgress);
    const qsizetype atStart = sent.size();
    // Nothing more goes to a running timer; its force waits run from the start.
    EXPECT_FALSE(timers.fire(timerName(T::CommandPace)));
    EXPECT_EQ(timers.interval(timerName(T::ResultWait)),
        RaceConsole::RunningResultWaitMs - int((clock.monotonicNs() - opened) / 1000000));

    clock.advanceMs(2500);
    fromTimer("A=2.8315! B=2.83");
    fromTimer("49\" C=0.000\r\n");
    EXPECT_EQ(sent.size(), atStart);
    EXPECT_EQ(lanes(), (QStringList { "2.83 WINNER", "2.83", "9.99" }));
    // One car short: the official is asked before it counts.
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);
    console.answer(true);
    ASSERT_TRUE(timers.fire(timerName(T::RecordRegularHeat)));
    EXPECT_EQ(recorded, RecordingStep::RegularHeat);
    EXPECT_TRUE(readJournal(root.root())->isEmpty()); // until the recording step has recorded it
    console.heatRecorded();
    auto journal = readJournal(root.root());
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->size(), 1);
    const JournalEntry &e = journal->first();
    EXPECT_EQ(e.source, QStringLiteral("timer"));
    EXPECT_EQ(e.lanes[0], (JournalLane { QStringLiteral("2.8315"), 1, true }));
    EXPECT_EQ(e.lanes[1], (JournalLane { QStringLiteral("2.8349"), 2, true }));
    EXPECT_EQ(e.lanes[2], (JournalLane { QStringLiteral("0.000"), 0, false }));

    // The next heat asks neither who the unit is nor twice about N1.
    sent.clear();
    console.startTimerHeat();
    EXPECT_EQ(sent, QList<QByteArray> { "RG" });
}

TEST_F(TimerConsoleTest, TheStartSwitchIsReadAsTheUnitMeansIt)
{
    const struct {
        const char *timer;
        QByteArray answer;
        bool armed;
        bool watched; // the gate is polled for the start after arming
        bool said; // the official is told the gate cannot be read
    } cases[] = {
        { "fasttrack", "1\r\n", true, true, false },
        { "fasttrack", "RG1\r\n", true, true, false },
        { "fasttrack", "RG\r\n1\r\n", true, true, false },
        { "fasttrack", "0\r\n", false, false, false },
        { "fasttrack", "RG0\r\n", false, false, false },
        { "fasttrack", "X\r\n", true, false, true },
        { "fasttrack", "RG\r\nX\r\n", true, false, true },
        { "champ", "0\r\n", true, true, false },
        { "champ", "1\r\n", false, false, false },
        { "champ", "rs\r\n?\r\n", true, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.timer) + " " + c.answer.toStdString());
        use(c.timer);
        QStringList problems;
        auto watch = QObject::connect(
            &console, &RaceConsole::heatEvent, [&](const HeatEffects &e) { problems += e.problems; });
        console.startTimerHeat();
        answerUntil(c.timer == QByteArray("fasttrack") ? "RG" : "rs\r", c.answer);
        runArming();
        QObject::disconnect(watch);
        EXPECT_EQ(console.timerArmed(), c.armed);
        if (!c.armed) {
            EXPECT_EQ(notices.last(), ConsoleNotice::GateOpen);
            EXPECT_TRUE(console.controls().startRace);
            EXPECT_FALSE(console.heatInProgress());
            continue;
        }
        EXPECT_EQ(notices.last(), ConsoleNotice::TimerArmed);
        const qsizetype before = sent.size();
        clock.advanceMs(100);
        timers.fire(timerName(T::CommandPace));
        EXPECT_EQ(sent.size() > before, c.watched);
        EXPECT_EQ(problems.size(), c.said ? 1 : 0);
        // The Champ asks for its result only once the cars are off.
        EXPECT_EQ(sent.contains("rg\r"), !c.watched && c.timer == QByteArray("champ"));
        console.cancel();
        console.endCancelWait();
    }
}

TEST_F(TimerConsoleTest, ATimerThatAnswersNothingBeforeArmingIsNotThere)
{
    use("fasttrack");
    console.startTimerHeat();
    fromTimer("FAST TRACK K2\r\n");
    step();
    step();
    ASSERT_EQ(sent.last(), "RG");
    ASSERT_TRUE(timers.fire(timerName(T::AnswerWait)));
    EXPECT_EQ(notices.last(), ConsoleNotice::TimerNotAnswering);
    EXPECT_FALSE(console.heatInProgress());
    EXPECT_TRUE(console.controls().startRace);
    const qsizetype before = sent.size();
    EXPECT_FALSE(timers.fire(timerName(T::CommandPace)) && sent.size() > before);
}

TEST_F(TimerConsoleTest, TheChampIsAskedItsLanesOnceMaskedUpToThemAndAskedForItsResultAfterTheStart)
{
    use("champ", { 1, 2, 4 });
    console.startTimerHeat();
    EXPECT_EQ(sent, QList<QByteArray> { "on\r" });
    fromTimer("on\r\n4\r\n");
    step();
    EXPECT_EQ(sent.last(), "rs\r");
    fromTimer("rs\r\n0\r\n"); // echoed, then closed
    runArming();
    // Lane 3 is masked; lanes 5 to 8 the unit does not have.
    EXPECT_EQ(sent, (QList<QByteArray> { "on\r", "rs\r", "r\r", "om0\r", "om3\r" }));
    EXPECT_EQ(notices.last(), ConsoleNotice::TimerArmed);
    clock.advanceMs(100);
    ASSERT_TRUE(timers.fire(timerName(T::CommandPace)));
    fromTimer("1\r\n");
    for (int i = 0; i < 5; ++i) {
        step();
        fromTimer("1\r\n");
    }
    ASSERT_TRUE(console.timerRunning());
    EXPECT_NE(sent.last(), "rg\r");
    step();
    EXPECT_EQ(sent.last(), "rg\r");
    EXPECT_FALSE(timers.fire(timerName(T::CommandPace)));
    clock.advanceMs(2000);
    fromTimer("1=2.9108# 2=2.5571\" 4=2.0852!\r\n");
    EXPECT_EQ(lanes(), (QStringList { "2.91", "2.56", "2.09 WINNER" }));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
}

TEST_F(TimerConsoleTest, RepliesWhileArmingNeverStartTheHeat)
{
    // A Champ of another firmware: "?" to what it does not take, and echoes.
    use("champ");
    console.startTimerHeat();
    fromTimer("on\r\n?\r\n");
    step();
    fromTimer("rs\r\n?\r\n"); // cannot tell
    for (int i = 0; i < 12 && console.timerArming(); ++i) {
        step();
        fromTimer(sent.last().trimmed() + "\r\n?\r\n*\r\nRev H Copyright SRM Enterprises\r\n");
    }
    ASSERT_TRUE(console.timerArmed());
    EXPECT_FALSE(console.timerRunning());
    EXPECT_FALSE(console.lights().green);
    EXPECT_FALSE(timers.isRunning(timerName(T::ResultWait)));
    // The cars are released long after: their own times count.
    clock.advanceMs(45000);
    fromTimer("1=3.0001! 2=3.1002\" 3=3.2003#\r\n");
    EXPECT_EQ(lanes(), (QStringList { "3.00 WINNER", "3.10", "3.20" }));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);

    // The Judge announces its start: the force waits run from "Go".
    use("judge");
    console.startTimerHeat();
    EXPECT_TRUE(console.timerArmed());
    fromTimer("3\r\n"); // the answer to "*"
    EXPECT_FALSE(console.timerRunning());
    clock.advanceMs(20000);
    fromTimer("\rGO!");
    clock.advanceMs(TrackProtocol::SilenceMs);
    ASSERT_TRUE(timers.fire(timerName(T::QuietLine)));
    EXPECT_TRUE(console.timerRunning());
    EXPECT_EQ(timers.interval(timerName(T::ResultWait)),
        RaceConsole::RunningResultWaitMs - TrackProtocol::SilenceMs);
}

TEST_F(TimerConsoleTest, LinesThatCannotBeAHeatAreAskedAboutWithTheirText)
{
    const struct {
        const char *timer;
        int afterArmingMs;
        QByteArray line;
        QString reason; // a piece of the reason the official reads
    } cases[] = {
        { "fasttrackp", 50, "A=2.500! B=2.600  C=2.700  \n\r", QStringLiteral("0.05 s after it was armed") },
        { "newbold", 3000, "1 -2.3450 2 2.5000 3 2.6000\r\n",
            QStringLiteral("\"1 -2.3450 2 2.5000 3 2.6000\": the time of lane 1 has a sign") },
        { "newbold", 3000, "0 2.3450 9 2.4560 3 2.5670\r\n", QStringLiteral("lane 0 is no lane") },
        { "newbold", 3000, "0 2.3450 9 2.4560 3 2.5670\r\n", QStringLiteral("lane 9 is no lane") },
        { "newbold", 3000, "1 2.1000 1 2.3450 2 2.5000 3 2.6000\r\n",
            QStringLiteral("lane 1 was reported twice") },
        { "compatible", 3000, "1 2.1000 3 2.2000 2 2.3000 4 2.4000\r\n",
            QStringLiteral("a time for lane 4, where no car of this heat raced") },
        { "fasttrackp", 3000, "A=2.500! B=2.6O0  C=2.700  \n\r",
            QStringLiteral("could not be read as this timer's result") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        use(c.timer);
        QStringList asked;
        auto watch = QObject::connect(
            &console, &RaceConsole::askBeforeRecording, [&](const QStringList &r) { asked = r; });
        console.startTimerHeat();
        runArming();
        clock.advanceMs(c.afterArmingMs);
        fromTimer(c.line);
        QObject::disconnect(watch);
        EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);
        EXPECT_TRUE(asked.join(u'\n').contains(c.reason)) << asked.join(u'\n').toStdString();
        console.answer(false);
    }
    // A pairs timer's "0 0.0000" is its own no finish: nothing to ask.
    use("newbold");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("3 2.5000 1 2.6000 2 2.7000 0 0.0000\r\n");
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
}

TEST_F(TimerConsoleTest, ALineCutByAPauseWaitsForItsRest)
{
    // A NewBold at 1200 baud, cut inside a time for 260 ms.
    use("newbold");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("2 3.0330  3 3.0");
    clock.advanceMs(260);
    ASSERT_TRUE(timers.fire(timerName(T::QuietLine)));
    EXPECT_TRUE(console.timerRunning()); // the line has begun: the heat runs
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Running);
    fromTimer("743  1 3.1984\r\n");
    EXPECT_EQ(lanes(), (QStringList { "3.20", "3.03 WINNER", "3.07" }));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);

    // Nothing more comes within the wait: what came is asked about.
    use("newbold");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("2 3.0330  3 3.0");
    clock.advanceMs(1999);
    ASSERT_TRUE(timers.fire(timerName(T::QuietLine)));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Running);
    clock.advanceMs(1);
    ASSERT_TRUE(timers.fire(timerName(T::QuietLine)));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);
    EXPECT_EQ(lanes(), (QStringList { "9.99", "3.03 WINNER", "3.00" }));
    EXPECT_TRUE(console.doubts().reasons().join(u' ').contains(QStringLiteral("cut short")));
}

TEST_F(TimerConsoleTest, AResetSwitchWhileArmedIsSaid)
{
    use("fasttrackp");
    QStringList problems;
    QObject::connect(
        &console, &RaceConsole::heatEvent, [&](const HeatEffects &e) { problems += e.problems; });
    console.startTimerHeat();
    fromTimer("@\r\n");
    EXPECT_EQ(
        problems, QStringList { QStringLiteral("The timer was reset (its reset switch was pressed).") });
    EXPECT_FALSE(console.timerRunning());
    clock.advanceMs(3000);
    fromTimer(">A=2.500! B=2.600  C=2.700  \n\r");
    EXPECT_EQ(lanes(), (QStringList { "2.50 WINNER", "2.60", "2.70" }));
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
        runArming();
        clock.advanceMs(3000);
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
    runArming();
    for (int i = 0; i < 6; ++i) {
        step();
        fromTimer("0\r\n");
    }
    ASSERT_TRUE(console.timerRunning());
    sent.clear();
    clock.advanceMs(RaceConsole::RunningResultWaitMs);
    ASSERT_TRUE(timers.fire(timerName(T::ResultWait)));
    EXPECT_EQ(sent, QList<QByteArray> { "RA" });
    fromTimer("A=3.100! B=0.000 C=0.000\r\n");
    EXPECT_EQ(lanes(), (QStringList { "3.10 WINNER", "9.99", "9.99" }));

    // The Judge's lines per lane: no answer to the force, what came stands.
    use("judge");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("Lane 2  2.345\r");
    sent.clear();
    ASSERT_TRUE(timers.fire(timerName(T::ResultWait)));
    EXPECT_EQ(sent, QList<QByteArray> { "*" });
    ASSERT_TRUE(timers.fire(timerName(T::ForceWait)));
    EXPECT_EQ(lanes(), (QStringList { "9.99", "2.35 WINNER", "9.99" }));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Asking);

    // A timer that cannot be forced: the open lanes get no finish at once.
    use("newbold");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("RACE\r\n3 2.1000\r\n");
    sent.clear();
    ASSERT_TRUE(timers.fire(timerName(T::ResultWait)));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(lanes(), (QStringList { "9.99", "9.99", "2.10 WINNER" }));
    EXPECT_TRUE(console.doubts().reasons().join(u' ').contains(QStringLiteral("No whole result")));
}

TEST_F(TimerConsoleTest, ALinePerFinisherMakesOneHeat)
{
    use("compatible");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("RACE\r\n");
    EXPECT_TRUE(console.timerRunning());
    fromTimer("1 1.3186\r\n2 1.7269\r\n");
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Running);
    fromTimer("3 2.0396\r\nFINISH\r\n");
    EXPECT_EQ(lanes(), (QStringList { "1.32 WINNER", "1.73", "2.04" }));
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
}

TEST_F(TimerConsoleTest, AnUnterminatedResultIsTakenAfterASilence)
{
    use("fasttrackp");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("A=2.500! B=2.600\" C=2.700#");
    EXPECT_TRUE(console.timerArmed());
    clock.advanceMs(TrackProtocol::SilenceMs);
    ASSERT_TRUE(timers.fire(timerName(T::QuietLine)));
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
    clock.advanceMs(3000);
    fromTimer("A=2.500! B=2.600\" C=2.700#\r\n");
    ASSERT_TRUE(timers.fire(timerName(T::RecordRegularHeat)));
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
    // The first at START RACE, the start a step later, during the lights.
    EXPECT_EQ(console.startMessages(), (QList<QByteArray> { "R" }));
    console.startHeat();
    EXPECT_TRUE(sent.isEmpty());
    step();
    EXPECT_EQ(sent, QList<QByteArray> { "B" });
    EXPECT_FALSE(timers.fire(timerName(T::CommandPace)) && sent.size() > 1);
    sent.clear();

    clock.advanceMs(500);
    ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
    clock.advanceMs(500);
    ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
    EXPECT_TRUE(console.lights().green);
    EXPECT_TRUE(console.timerArmed());
    EXPECT_FALSE(timers.isRunning(timerName(T::RaceClock))); // the timer times the heat, not the PC's clock
    clock.advanceMs(3000);
    fromTimer("2 2.6010 1 2.7020 3 2.8030\r\n");
    EXPECT_EQ(lanes(), (QStringList { "2.70", "2.60 WINNER", "2.80" }));
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(TimerConsoleTest, ATimersResultIsShownBeforeItsFileIsWrittenAndKeptWhileTheNextHeatIsShown)
{
    const QString lastHeat = QStringLiteral("Groups1-4/Grp14Race.dat");
    std::optional<bool> writtenWhenShown;
    QStringList shown;
    QObject::connect(&console, &RaceConsole::heatEvent, [&](const HeatEffects &e) {
        if (!e.lastHeatDue)
            return;
        writtenWhenShown = root.exists(lastHeat);
        shown = lanes();
    });
    use("fasttrackp");
    console.startTimerHeat();
    runArming();
    clock.advanceMs(3000);
    fromTimer("A=2.501! B=2.602\" C=2.703#\r\n");
    ASSERT_TRUE(writtenWhenShown);
    EXPECT_FALSE(*writtenWhenShown);
    EXPECT_EQ(shown, QStringList({ "2.50 WINNER", "2.60", "2.70" }));
    EXPECT_TRUE(root.exists(lastHeat));

    // Recorded, the next heat's racers come up: the times stay until its start.
    timers.fire(timerName(T::RecordRegularHeat));
    console.heat().setEntrants("DEE - 4", "EVE - 5", "FAY - 6");
    console.heatShown(2, 3);
    EXPECT_EQ(lanes(), QStringList({ "2.50 WINNER", "2.60", "2.70" }));
    EXPECT_TRUE(console.heat().lane(1).winnerVisible);
    console.startTimerHeat();
    EXPECT_EQ(lanes(), QStringList({ "", "", "" }));
}

TEST_F(TimerConsoleTest, AHeatWithEmptyLanesIsWholeWithTheCarsThatRaced)
{
    // A late racer's make-up heat: one car; the NewBold writes only its finisher.
    console.heat().setEntrants(QString(), QStringLiteral("BOB - 2"), QString());
    use("newbold");
    console.startTimerHeat();
    clock.advanceMs(3000);
    fromTimer("2 2.6000\r\n");
    EXPECT_EQ(console.phase(), RaceConsole::Phase::Recording);
    EXPECT_EQ(console.heat().laneTime(2), QStringLiteral("2.60"));
}

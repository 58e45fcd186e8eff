#include "event/day/RacingDay.h"
#include "event/TrackDay.h"
#include "event/console/RaceConsole.h"
#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/ResultsJournal.h"
#include "event/core/TieFiles.h"
#include "event/registry/RegistryEditor.h"
#include "event/scoring/ResultsLog.h"
#include "files/DataFiles.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>

using namespace hb;
using hb::test::ManualTimerSource;

namespace {

// The racing day without a window, over a registry entered by the test.
class RacingDayTest : public ::testing::Test {
protected:
    RacingDayTest()
        : console(context.state, root.root(), clock, timers)
        , day(context, console)
    {
        root.seed();
        context.root = root.root();
        context.clock = &clock;
        QObject::connect(&day, &RacingDay::programmeLoaded, [this](Programme p, int count) {
            loaded.append({ p, count });
        });
    }

    // A registry of racers by group (1-4, 5 the Open Class): how many in each;
    // loading it builds the rosters and the heat schedules.
    void enter(std::initializer_list<std::pair<int, int>> groups)
    {
        QByteArray registry;
        for (const auto &[group, count] : groups) {
            for (int i = 1; i <= count; ++i)
                registry += QStringLiteral("\"RACER %1%2\",\"%3\",%4\r\n")
                                .arg(QChar(u'A' + group))
                                .arg(QChar(u'A' + i))
                                .arg(group * 10 + i)
                                .arg(group)
                                .toLatin1();
        }
        root.write(QString(files::registry), registry);
        RegistryEditor editor(root.root());
        ASSERT_TRUE(editor.load().notice.isEmpty());
    }
    QByteArray log() const { return root.read(QStringLiteral("RaceResults/raceresults.dat")); }

    test::TestRoot root;
    test::FakeClock clock;
    DayWork context;
    ManualTimerSource timers;
    RaceConsole console;
    RacingDay day;
    QList<std::pair<Programme, int>> loaded;
};

TEST_F(RacingDayTest, TheOpenClassLoadsAtItsFirstHeatUnderItsHeaderInTheLog)
{
    enter({ { 1, 3 }, { 2, 3 }, { 3, 3 }, { 5, 7 } });
    const ProgrammeLoad load = day.loadProgramme(Programme::OpenClass);

    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(load));
    const ProgrammeLoaded &l = std::get<ProgrammeLoaded>(load);
    EXPECT_EQ(l.programme, Programme::OpenClass);
    EXPECT_EQ(l.count, 14);
    EXPECT_FALSE(l.logProblem);
    EXPECT_TRUE(l.heatProblems.isEmpty());
    EXPECT_EQ(loaded, (QList<std::pair<Programme, int>> { { Programme::OpenClass, 14 } }));
    EXPECT_EQ(day.programme(), Programme::OpenClass);
    EXPECT_EQ(day.phase(), DayPhase::RegularHeats);
    EXPECT_EQ(day.currentHeat(), 1);
    EXPECT_EQ(day.heatCount(), 14);
    EXPECT_EQ(console.heat().lane(1).entrant, day.currentEntrants()[0]);
    EXPECT_FALSE(day.currentEntrants()[0].isEmpty());
    EXPECT_TRUE(log().contains("-- OPEN CLASS Racing Results --"));
    EXPECT_EQ(day.recordingFiles(), QStringList({ resultsLogPath(root.root()), ocResultsPath(root.root()) }));

    // Browsing stays within the list; beyond the last heat no next heat is shown.
    QList<int> shown;
    QObject::connect(&day, &RacingDay::heatShown, [&](int current, int) { shown.append(current); });
    day.previous();
    for (int i = 0; i < 20; ++i)
        day.next();
    EXPECT_EQ(day.currentHeat(), 14);
    EXPECT_EQ(day.nextEntrants(), RacingDay::Entrants {});
    EXPECT_EQ(shown.first(), 1);
    EXPECT_EQ(shown.last(), 14);
}

TEST_F(RacingDayTest, GroupsOneToFourAreNotLoadedOverARosterThatFailsItsCheck)
{
    enter({ { 1, 3 }, { 2, 2 } }); // Group 2 is too small
    const QByteArray before = log();
    EXPECT_TRUE(std::holds_alternative<RosterWarning>(day.loadProgramme(Programme::Groups14)));
    EXPECT_EQ(log(), before);
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(day.heatCount(), 0);

    // A registry that cannot be read cannot be checked.
    const QString registry = root.root().data(files::registry);
    ASSERT_TRUE(QFile::remove(registry));
    ASSERT_TRUE(QDir().mkpath(registry));
    const ProgrammeLoad unreadable = day.loadProgramme(Programme::Groups14);
    ASSERT_TRUE(std::holds_alternative<RegistryUnreadable>(unreadable));
    EXPECT_TRUE(
        std::get<RegistryUnreadable>(unreadable).error.text().contains(QStringLiteral("patrol_info.dat")));
    EXPECT_EQ(log(), before);
}

TEST_F(RacingDayTest, OverAllWaitsUntilTheGroupsProgrammeIsComplete)
{
    enter({ { 1, 3 }, { 2, 3 }, { 3, 3 } });
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day.loadProgramme(Programme::Groups14)));
    int steps = 0;
    QObject::connect(&day, &RacingDay::stepDone, [&] { ++steps; });

    const auto overAll = day.overAll();

    ASSERT_TRUE(std::holds_alternative<OverallNotYet>(overAll));
    const Result<ProgrammeProgress> &progress = std::get<OverallNotYet>(overAll).progress;
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->raced, 0);
    EXPECT_EQ(progress->heats, day.heatCount());
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(day.stage() == DayStage::OverallFinal);
}

TEST_F(RacingDayTest, TheFilesAHeatsRecordingNeedsFollowThePhase)
{
    const DataRoot r = root.root();
    const struct {
        DayStage stage;
        DayPhase phase;
        QString results;
    } cases[] = {
        { DayStage::GroupHeats, DayPhase::RegularHeats, grp14ResultsPath(r) },
        { DayStage::OpenClassComplete, DayPhase::RegularHeats, ocResultsPath(r) },
        { DayStage::TieBreakers, DayPhase::TieBreakers, tiesResultsPath(r) },
        { DayStage::OverallFinal, DayPhase::OverallFinal, overallResultsPath(r) },
    };
    for (const auto &c : cases) {
        context.state.stage = c.stage;
        EXPECT_EQ(day.phase(), c.phase);
        EXPECT_EQ(day.recordingFiles(), QStringList({ resultsLogPath(r), c.results }));
    }
}

} // namespace

// Times typed by hand are recorded as the heat on the console, with places by
// time, and noted in the heat journal; before any standings there is nothing
// to preview.
TEST_F(RacingDayTest, AHeatEnteredByHandIsRecordedAndNoted)
{
    enter({ { 1, 3 }, { 2, 3 }, { 3, 3 }, { 5, 7 } });
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day.loadProgramme(Programme::OpenClass)));
    const RacingDay::Entrants lanes = day.currentEntrants();
    QList<int> recorded;
    QObject::connect(&day, &RacingDay::heatRecorded, [&](int heat, const HeatOutcome &outcome) {
        recorded.append(heat);
        EXPECT_EQ(outcome.lanes[0].place, 2);
        EXPECT_EQ(outcome.lanes[1].place, 1);
        EXPECT_EQ(outcome.lanes[2].place, 0);
    });

    const Result<HandEntryPlan> plan = day.planHandEntry({ 250, 241, std::nullopt });
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->previewed);
    EXPECT_EQ(plan->heat.lanes[2].time, QStringLiteral("9.99"));
    const HandEntryDone done = day.recordHandEntry(*plan);

    EXPECT_TRUE(done.recorded);
    EXPECT_FALSE(done.lastHeatNotWritten);
    EXPECT_FALSE(done.noteNotKept);
    EXPECT_EQ(recorded, QList<int> { 1 });
    EXPECT_EQ(day.currentHeat(), 2);
    const QByteArray results = root.read(QString(files::openClassResults));
    EXPECT_TRUE(results.contains(lanes[0].toLatin1())) << results.toStdString();
    EXPECT_TRUE(results.contains("2.50")) << results.toStdString();
    const Result<QList<JournalEntry>> journal = readJournal(root.root());
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->size(), 1);
    EXPECT_EQ(journal->at(0).source, QStringLiteral("hand"));
    EXPECT_EQ(journal->at(0).note, QStringLiteral("entered by hand"));
    EXPECT_EQ(journal->at(0).heat, 1);
}

TEST_F(RacingDayTest, TheDayItselfRefusesTimesByHandWithoutAHeatOnTheConsole)
{
    enter({ { 1, 3 }, { 2, 3 }, { 3, 3 } });
    const QByteArray logBefore = log();
    const QString refusal
        = QStringLiteral("Load a programme first: times are entered for the heat on the console.");
    EXPECT_EQ(day.handEntryRefusal(), refusal);
    const Result<HandEntryPlan> plan = day.planHandEntry({ 250, 260, 270 });
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->refused, refusal);
    // A plan made when the heat could be entered is refused too once it cannot.
    HandEntryPlan stale = *plan;
    stale.refused.clear();
    EXPECT_FALSE(day.recordHandEntry(stale).recorded);
    EXPECT_FALSE(day.recordHandEntry(*plan).recorded);
    EXPECT_EQ(log(), logBefore);

    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day.loadProgramme(Programme::Groups14)));
    EXPECT_EQ(day.handEntryRefusal(), QString());
    const Result<HandEntryPlan> open = day.planHandEntry({ 250, 260, 270 });
    ASSERT_TRUE(open);
    EXPECT_EQ(open->refused, QString());
    EXPECT_TRUE(day.recordHandEntry(*open).recorded);
}

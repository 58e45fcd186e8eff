// The results journal in memory: read whole once, added to as Heatboard adds
// lines (its own or the timer console's), read whole again and named after a
// hand edit; always equal to the file as a program started afresh reads it.

#include "DayFixture.h"

#include "event/core/ResultsJournal.h"
#include "event/scoring/ResultsMemory.h"
#include "event/stats/DayLaneRuns.h"
#include "files/DataFiles.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QString Journal = QStringLiteral("RaceResults/heatjournal.txt");

JournalEntry timerEntry(const QString &programme, int heat, const char *t1, const char *t2, const char *t3)
{
    JournalEntry e;
    e.stamp = QDateTime(QDate(2026, 5, 16), QTime(10, heat % 60, 7, 450)); // the line keeps whole seconds
    e.programme = programme;
    e.heat = heat;
    e.source = QStringLiteral("timer");
    e.lanes = { JournalLane { QString::fromLatin1(t1), 1, true },
        JournalLane { QString::fromLatin1(t2), 2, true }, JournalLane { QString::fromLatin1(t3), 3, true } };
    e.note = QStringLiteral("Timer\twith a tab"); // the line holds a space
    return e;
}

void editInPlace(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The entries in memory against the file read afresh, as after a restart.
void expectAsTheFile(ResultsMemory &memory, const TestRoot &root)
{
    const Result<const JournalEntries *> held = memory.journal();
    const Result<QList<JournalEntry>> file = readJournal(root.root());
    ASSERT_TRUE(held);
    ASSERT_TRUE(file);
    EXPECT_EQ((*held)->all(), *file);
    ResultsMemory restarted(root.root());
    ASSERT_TRUE(restarted.journal());
    EXPECT_EQ((*restarted.journal())->all(), *file);
}

} // namespace

TEST(JournalMemory, HeldAsTheFileHoldsItThroughEveryKindOfWrite)
{
    TestRoot root;
    const QString path = heatJournalPath(root.root());
    ResultsMemory memory(root.root());
    QStringList told;
    QObject::connect(&memory, &ResultsMemory::handEdited, [&](const QString &w) { told << w; });
    const QString groups = QStringLiteral("Groups 1-4");

    // No journal yet: no entries; then one added through memory, one by the
    // timer console straight to the file, and two more before the next look.
    ASSERT_TRUE(memory.journal());
    EXPECT_TRUE((*memory.journal())->all().isEmpty());
    ASSERT_TRUE(memory.appendJournal(timerEntry(groups, 1, "2.2213", "2.6489", "3.1012")));
    expectAsTheFile(memory, root);
    EXPECT_EQ((*memory.journal())->all().front().note, QStringLiteral("Timer with a tab"));
    ASSERT_TRUE(appendJournalEntry(root.root(), timerEntry(groups, 2, "2.2702", "2.8011", "2.5098")));
    expectAsTheFile(memory, root);
    ASSERT_TRUE(appendJournalEntry(root.root(), timerEntry(groups, 3, "2.3", "2.4", "2.5")));
    ASSERT_TRUE(appendJournalEntry(root.root(), timerEntry(groups, 2, "2.2712", "2.8011", "2.5098")));
    expectAsTheFile(memory, root);
    EXPECT_EQ(memory.refreshAll(), QStringList());
    EXPECT_EQ(told, QStringList());

    // The last entry of a heat is the one at hand: heat 2 raced again.
    const JournalEntry *two = (*memory.journal())->last(groups, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->lanes[0].time, QStringLiteral("2.2712"));
    EXPECT_EQ((*memory.journal())->last(QStringLiteral("Open Class"), 2), nullptr);

    // A full time put right by hand: read again and named, once.
    QByteArray bytes = root.read(Journal);
    bytes.replace("2.2213", "2.2301");
    editInPlace(path, bytes);
    expectAsTheFile(memory, root);
    EXPECT_EQ((*memory.journal())->last(groups, 1)->lanes[0].time, QStringLiteral("2.2301"));
    const QString words = QDir::toNativeSeparators(path)
        + QStringLiteral(": was changed outside Heatboard; its entries were read again");
    EXPECT_EQ(told, QStringList { words });
    ASSERT_TRUE(memory.appendJournal(timerEntry(groups, 4, "2.1", "2.2", "2.3")));
    expectAsTheFile(memory, root);
    EXPECT_EQ(told, QStringList { words });

    // A line damaged by hand is named by its number, as reading the file names it.
    editInPlace(path, root.read(Journal) + "not a journal line\n");
    const Result<const JournalEntries *> damaged = memory.journal();
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().text(), readJournal(root.root()).error().text());
    EXPECT_TRUE(damaged.error().text().contains(QStringLiteral("line 6 is damaged")));

    // Removed by hand: no entries, and said.
    ASSERT_TRUE(QFile::remove(path));
    expectAsTheFile(memory, root);
    EXPECT_TRUE((*memory.journal())->all().isEmpty());
    EXPECT_EQ(told.size(), 3);
}

// The track look takes the timer's full times from memory, equal to those a
// fresh read of the files gives, and follows a hand edit of the journal.
TEST(JournalMemory, TheLaneRunsFullTimesComeFromMemoryAsFromTheFiles)
{
    TestRoot root;
    copyRacedDay(root);
    DayWork work = racedDayContext(root);
    const QString groups = QStringLiteral("Groups 1-4");
    ASSERT_TRUE(resultsMemory(work).appendJournal(timerEntry(groups, 1, "2.2213", "2.6489", "3.1012")));

    const auto fullTimes = [](const DayLaneRuns &day) {
        std::vector<std::optional<double>> times;
        for (const LaneRun &r : day.runs)
            times.push_back(r.fullTime);
        return times;
    };
    const auto firstHeat = [](const DayLaneRuns &day) {
        std::vector<std::optional<double>> times;
        for (const LaneRun &r : day.runs) {
            if (r.programme == QLatin1String("Groups 1-4") && r.heat == 1)
                times.push_back(r.fullTime);
        }
        return times;
    };
    const DayLaneRuns held = readDayLaneRuns(work);
    EXPECT_EQ(fullTimes(held), fullTimes(readDayLaneRuns(root.root())));
    EXPECT_EQ(firstHeat(held), (std::vector<std::optional<double>> { 2.2213, 2.6489, 3.1012 }));

    // Lane 1's full time no longer rounds to the recorded 2.22: it is left out.
    QByteArray bytes = root.read(Journal);
    bytes.replace("2.2213", "2.2601");
    editInPlace(heatJournalPath(root.root()), bytes);
    const DayLaneRuns edited = readDayLaneRuns(work);
    EXPECT_EQ(fullTimes(edited), fullTimes(readDayLaneRuns(root.root())));
    EXPECT_EQ(firstHeat(edited), (std::vector<std::optional<double>> { std::nullopt, 2.6489, 3.1012 }));
}

// A journal written by another program and changed again at once, at the same
// size (within one tick of the file clock), is still seen as changed.
TEST(JournalMemory, AnEditInTheTickItWasReadInIsSeen)
{
    TestRoot root;
    const QString groups = QStringLiteral("Groups 1-4");
    QDir().mkpath(QFileInfo(heatJournalPath(root.root())).path());
    editInPlace(
        heatJournalPath(root.root()), journalLine(timerEntry(groups, 1, "2.2213", "2.6489", "3.1012")));
    ResultsMemory memory(root.root());
    ASSERT_TRUE(memory.journal());
    editInPlace(
        heatJournalPath(root.root()), journalLine(timerEntry(groups, 1, "2.2301", "2.6489", "3.1012")));
    expectAsTheFile(memory, root);
    EXPECT_EQ((*memory.journal())->last(groups, 1)->lanes[0].time, QStringLiteral("2.2301"));
}

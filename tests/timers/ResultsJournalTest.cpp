#include "event/core/ResultsJournal.h"
#include "event/registry/ClearResults.h"
#include "files/DataFiles.h"
#include "support/TestRoot.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;

namespace {
JournalEntry sampleEntry()
{
    JournalEntry e;
    e.stamp = QDateTime(QDate(2026, 12, 18), QTime(20, 21, 26));
    e.programme = QStringLiteral("Groups 1-4");
    e.heat = 7;
    e.source = QStringLiteral("timer");
    e.lanes = { JournalLane { QStringLiteral("2.8321"), 1, true },
        JournalLane { QStringLiteral("3.1140"), 2, true },
        JournalLane { QStringLiteral("0.000"), 0, false } };
    e.note = QStringLiteral("a\ttab and\na line — kept");
    return e;
}
} // namespace

TEST(ResultsJournal, WritesOneTabSeparatedLinePerHeatAndReadsItBack)
{
    test::TestRoot root;
    const JournalEntry e = sampleEntry();
    EXPECT_EQ(journalLine(e),
        QStringLiteral("2026-12-18T20:21:26\tGroups 1-4\t7\ttimer\t2.8321\t1\t1\t3.1140\t2\t1\t0.000\t0\t0\t"
                       "a tab and a line — kept\n")
            .toUtf8());
    ASSERT_TRUE(appendJournalEntry(root.root(), e));
    JournalEntry second = e;
    second.heat = 8;
    second.source = QStringLiteral("clock");
    ASSERT_TRUE(appendJournalEntry(root.root(), second));

    auto read = readJournal(root.root());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    JournalEntry expected = e;
    expected.note = QStringLiteral("a tab and a line — kept");
    EXPECT_EQ(read->at(0), expected);
    EXPECT_EQ(read->at(1).heat, 8);

    // The journal stays UTF-8: a later note beyond Latin-1 leaves the earlier lines as they were.
    JournalEntry accented = e;
    accented.note = QStringLiteral("Zo\u00eb's car, \u0141ukasz's timer");
    ASSERT_TRUE(appendJournalEntry(root.root(), accented));
    read = readJournal(root.root());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ(read->at(0), expected);
    EXPECT_EQ(read->at(2).note, accented.note);
}

TEST(ResultsJournal, AMissingJournalIsEmptyAndADamagedLineIsNamed)
{
    test::TestRoot root;
    auto none = readJournal(root.root());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    root.write(files::heatJournal, journalLine(sampleEntry()) + "2026-12-18T20:22:00\tGroups 1-4\tx\n");
    auto damaged = readJournal(root.root());
    ASSERT_FALSE(damaged);
    EXPECT_TRUE(damaged.error().text().contains(QStringLiteral("line 2")));
}

TEST(ResultsJournal, ClearRaceResultsArchivesAndEmptiesIt)
{
    test::TestRoot root;
    root.seed();
    ASSERT_TRUE(appendJournalEntry(root.root(), sampleEntry()));
    const QDateTime when(QDate(2026, 12, 19), QTime(9, 0, 0));
    ASSERT_TRUE(clearRaceResults(root.root(), when));
    EXPECT_EQ(root.read(files::heatJournal), QByteArray());
    const QStringList archived = QDir(root.root().data(files::raceResultsFolder))
                                     .entryList({ QStringLiteral("heatjournal_*.old") }, QDir::Files);
    ASSERT_EQ(archived.size(), 1);
    EXPECT_EQ(archived.first(), QStringLiteral("heatjournal_121926_090000.old"));
}

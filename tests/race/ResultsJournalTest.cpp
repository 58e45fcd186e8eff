#include "event/ResultsJournal.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

TEST(ResultsJournal, EntriesAreOneTabSeparatedLineEachAndReadBack)
{
    test::TestRoot root;
    JournalEntry hand;
    hand.stamp = QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2));
    hand.programme = QStringLiteral("Groups 1-4");
    hand.heat = 3;
    hand.source = QStringLiteral("hand");
    hand.lanes = { JournalLane { QStringLiteral("2.13"), 1, true },
        JournalLane { QStringLiteral("9.99"), 3, false }, JournalLane { QStringLiteral("2.50"), 2, true } };
    hand.note = QStringLiteral("entered\tby\nhand");
    ASSERT_TRUE(appendJournalEntry(root.root(), hand).ok());
    JournalEntry timer = hand;
    timer.source = QStringLiteral("timer");
    timer.note.clear();
    ASSERT_TRUE(appendJournalEntry(root.root(), timer).ok());

    EXPECT_EQ(root.read(QStringLiteral("RaceResults/heatjournal.txt")),
        QByteArray(
            "2007-01-21T13:45:02\tGroups 1-4\t3\thand\t2.13\t1\t1\t9.99\t3\t0\t2.50\t2\t1\tentered by hand\n"
            "2007-01-21T13:45:02\tGroups 1-4\t3\ttimer\t2.13\t1\t1\t9.99\t3\t0\t2.50\t2\t1\t\n"));
    Result<QList<JournalEntry>> back = readJournal(root.root());
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ((*back)[0].note, QStringLiteral("entered by hand"));
    EXPECT_EQ((*back)[0].stamp, hand.stamp);
    EXPECT_EQ((*back)[0].lanes[1].finished, false);
    EXPECT_EQ((*back)[1].source, QStringLiteral("timer"));

    // The journal is UTF-8 throughout: a note beyond ASCII is added as it is.
    JournalEntry accented = timer;
    accented.note = QStringLiteral("Zo\u00eb's car, Łukasz's timer");
    ASSERT_TRUE(appendJournalEntry(root.root(), accented).ok());
    back = readJournal(root.root());
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->size(), 3);
    EXPECT_EQ((*back)[2].note, accented.note);
    EXPECT_EQ((*back)[0].note, QStringLiteral("entered by hand"));

    root.write(QStringLiteral("RaceResults/heatjournal.txt"), "not\ta heat\n");
    EXPECT_FALSE(readJournal(root.root()).ok());
}

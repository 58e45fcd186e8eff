#include "event/record/HeatResultsFile.h"
#include "files/TextFile.h"

#include "ScoringFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace hb;
using namespace hb::test;

namespace {

HeatOutcome heat(
    const char *e1, const char *e2, const char *e3, const char *t1, const char *t2, const char *t3)
{
    HeatOutcome h;
    h.lanes[0] = { QString::fromLatin1(e1), QString::fromLatin1(t1), QStringLiteral("000.0") };
    h.lanes[1] = { QString::fromLatin1(e2), QString::fromLatin1(t2), QStringLiteral("000.0") };
    h.lanes[2] = { QString::fromLatin1(e3), QString::fromLatin1(t3), QStringLiteral("000.0") };
    return h;
}

const QByteArray heat1 = heatRecord("A - 1", "B - 2", "C - 3", "3.00", "3.10", "3.20");
const QByteArray heat2 = heatRecord("B - 2", "C - 3", "A - 1", "3.01", "3.11", "3.21");

} // namespace

TEST(HeatResultsFile, ANewHeatIsAppendedAndAHeatRacedAgainReplacesTheRecordAtItsPosition)
{
    struct Case {
        const char *what;
        QByteArray before;
        HeatOutcome heat;
        int position; // the heat's record among the file's, from 0; -1: none yet
        Recorded how;
        QByteArray after;
    };
    const Case cases[] = {
        { "first heat, no file yet", "<missing>", heat("A - 1", "B - 2", "C - 3", "3", "3.104", "9.99"), -1,
            Recorded::Appended, heatRecord("A - 1", "B - 2", "C - 3", "3.00", "3.10", "9.99") },
        { "a new heat", heat1, heat("B - 2", "C - 3", "A - 1", "3.01", "3.11", "3.21"), -1,
            Recorded::Appended, heat1 + heat2 },
        { "heat 1 raced again", heat1 + heat2, heat("A - 1", "B - 2", "C - 3", "2.99", "3.09", "3.19"), 0,
            Recorded::Replaced, heatRecord("A - 1", "B - 2", "C - 3", "2.99", "3.09", "3.19") + heat2 },
        { "a heat of the same lanes as an earlier one is not that one", heat1,
            heat("A - 1", "B - 2", "C - 3", "2.99", "3.09", "3.19"), -1, Recorded::Appended,
            heat1 + heatRecord("A - 1", "B - 2", "C - 3", "2.99", "3.09", "3.19") },
        { "a heat's record is replaced whatever its lanes were", heat1 + heat2,
            heat("B - 2", "A - 1", "C - 3", "3.00", "3.10", "3.20"), 1, Recorded::Replaced,
            heat1 + heatRecord("B - 2", "A - 1", "C - 3", "3.00", "3.10", "3.20") },
        { "a last line without its line end", heat1.chopped(2),
            heat("B - 2", "C - 3", "A - 1", "3.01", "3.11", "3.21"), -1, Recorded::Appended, heat1 + heat2 },
        { "damaged lines are kept as they are and not counted", "junk\r\n" + heat1 + "\"A - 1\"\r\n" + heat2,
            heat("B - 2", "C - 3", "A - 1", "2.99", "3.09", "3.19"), 1, Recorded::Replaced,
            "junk\r\n" + heat1 + "\"A - 1\"\r\n"
                + heatRecord("B - 2", "C - 3", "A - 1", "2.99", "3.09", "3.19") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestRoot root;
        const QString rel = QStringLiteral("Groups1-4/Grp14Results.dat");
        if (c.before != "<missing>")
            root.write(rel, c.before);
        const Result<Recorded> r = recordHeatResult(root.root().data(rel), c.heat, nullptr, c.position);
        ASSERT_TRUE(r.ok()) << r.error().text().toStdString();
        EXPECT_EQ(*r, c.how);
        EXPECT_EQ(root.read(rel), c.after);
    }
}

TEST(HeatResultsFile, AFailedWriteLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Grp14Results.dat"));
    ASSERT_TRUE(writeFileAtomic(path, heat1 + heat2));
    Result<Recorded> appended = Recorded::Appended;
    Result<Recorded> replaced = Recorded::Appended;
    {
        // Neither one more record nor a rewritten file of the same size fits.
        FileSizeLimit limit(static_cast<rlim_t>(heat1.size() + heat2.size() - 1));
        appended = recordHeatResult(path, heat("C - 3", "A - 1", "B - 2", "3.02", "3.12", "3.22"));
        replaced
            = recordHeatResult(path, heat("A - 1", "B - 2", "C - 3", "2.99", "3.09", "3.19"), nullptr, 0);
    }
    ASSERT_FALSE(appended.ok());
    ASSERT_FALSE(replaced.ok());
    EXPECT_TRUE(appended.error().text().contains(QStringLiteral("Grp14Results.dat")));
    EXPECT_TRUE(replaced.error().text().contains(QStringLiteral("Grp14Results.dat")));
    EXPECT_EQ(*readFile(path), heat1 + heat2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("Grp14Results.dat") });
}

TEST(HeatResultsFile, ReadingLeavesOutDamagedLinesAndNamesThem)
{
    const QByteArray bytes = heat1 + "\r\n"
        + "\"A - 1\",\"B - 2\",\"C - 3\",\"3.00\",\"3.10\",\"3.20\",\"x\"\r\n"
        + "\"A - 1\",\"B - 2\",\"C - 3\",\"3.00\",\"3.10\",\"3.20\r\n" + heat2;
    const HeatResults r = parseHeatResults(bytes, QStringLiteral("/d/Grp14Results.dat"));
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[1].entrants[0], QStringLiteral("B - 2"));
    EXPECT_EQ(r.records[1].times[2], QStringLiteral("3.21"));
    ASSERT_EQ(r.problems.size(), 2);
    EXPECT_EQ(r.problems[0],
        QStringLiteral("/d/Grp14Results.dat: line 3 is not a heat record of 6 quoted fields; "
                       "that heat was left out of the scores"));
    EXPECT_TRUE(r.problems[1].contains(QStringLiteral("line 4 ")));
}

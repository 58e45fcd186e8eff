#include "TieFixtures.h"

#include "event/scoring/ResultsLog.h"
#include "event/ties/TieBreakerCompletion.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QString Ties = QStringLiteral("Groups1-4/GrpTiesResults.dat");

struct TieBreakerRun : TieContext {
    TieBreakerRun()
    {
        DayState &s = state();
        s.stage = DayStage::TieBreakers;
        s.setHeat(1, QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("none"));
        s.setHeat(2, QStringLiteral("none"), QStringLiteral("Ann"), QStringLiteral("Bob"));
        s.setHeat(3, QStringLiteral("Bob"), QStringLiteral("none"), QStringLiteral("Ann"));
        s.HeatCount = 3;
        s.CurrentHeat = 1;
    }
};

} // namespace

TEST(CompleteTieBreakerHeat, RecordsEachHeatAndMovesToTheNext)
{
    RecordOrder order;
    TieBreakerRun t;
    DayState &s = t.state();
    const QByteArray logBefore = t.log();
    const HeatOutcome heat1 = listedHeat(s, 1, 2.95, 3.01, 9.99);

    const ConsoleUpdate u = completeTieBreakerHeat(t.context, heat1, order);

    EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
    EXPECT_EQ(t.root.read(Ties), QByteArray("\"Ann\",\"Bob\",\"none\",\"2.95\",\"3.01\",\"9.99\"\r\n"));
    EXPECT_EQ(t.log(), logBefore + composeHeatRow(heat1));
    EXPECT_EQ(s.CurrentHeat, 2);
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NextHeatReady));
    EXPECT_FALSE(standingsPassDue(u));
}

TEST(CompleteTieBreakerHeat, TheLastHeatEndsTheTieBreakerAndAsksForTheStandingsPass)
{
    RecordOrder order;
    TieBreakerRun t;
    DayState &s = t.state();
    completeTieBreakerHeat(t.context, listedHeat(s, 1, 2.95, 3.01, 9.99), order);
    completeTieBreakerHeat(t.context, listedHeat(s, 2, 9.99, 3.00, 2.99), order);
    const ConsoleUpdate u = completeTieBreakerHeat(t.context, listedHeat(s, 3, 3.02, 9.99, 2.98), order);

    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::TieBreakersComplete));
    EXPECT_TRUE(standingsPassDue(u));
    EXPECT_EQ(s.CurrentHeat, 3);
    EXPECT_TRUE(regularHeatsDone(s.stage));
    EXPECT_EQ(t.root.read(Ties),
        quotedLines({ { "Ann", "Bob", "none", "2.95", "3.01", "9.99" },
            { "none", "Ann", "Bob", "9.99", "3.00", "2.99" },
            { "Bob", "none", "Ann", "3.02", "9.99", "2.98" } }));
}

TEST(CompleteTieBreakerHeat, AHeatRacedAgainReplacesItsRecord)
{
    RecordOrder order;
    TieBreakerRun t;
    DayState &s = t.state();
    completeTieBreakerHeat(t.context, listedHeat(s, 1, 2.95, 3.01, 9.99), order);
    completeTieBreakerHeat(t.context, listedHeat(s, 2, 9.99, 3.00, 2.99), order);
    // The official steps back to heat 1 and races it again.
    s.CurrentHeat = 1;
    const HeatOutcome again = listedHeat(s, 1, 2.97, 3.03, 9.99);
    const QByteArray logBefore = t.log();
    const ConsoleUpdate u = completeTieBreakerHeat(t.context, again, order);

    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_EQ(t.root.read(Ties),
        quotedLines({ { "Ann", "Bob", "none", "2.97", "3.03", "9.99" },
            { "none", "Ann", "Bob", "9.99", "3.00", "2.99" } }));
    // The log keeps both rows, as a log should.
    EXPECT_EQ(t.log(), logBefore + composeHeatRow(again));
    EXPECT_EQ(s.CurrentHeat, 3); // the first heat not raced
}

TEST(CompleteTieBreakerHeat, AHeatThatCouldNotBeRecordedIsRacedAgain)
{
    RecordOrder order;
    struct Case {
        const char *what;
        const char *mentions;
        bool brokenLog;
    };
    for (const Case &c : { Case { "no results file", "GrpTiesResults.dat", false },
             Case { "no log", "raceresults.dat", true } }) {
        SCOPED_TRACE(c.what);
        TieBreakerRun t;
        DayState &s = t.state();
        if (c.brokenLog) {
            const QString log = t.root.root().data(QStringLiteral("RaceResults/raceresults.dat"));
            ASSERT_TRUE(QFile::remove(log));
            ASSERT_TRUE(QDir().mkpath(log)); // a folder where the log belongs
        } else {
            ASSERT_TRUE(QDir(t.root.root().data(QStringLiteral("Groups1-4"))).removeRecursively());
        }

        const ConsoleUpdate u = completeTieBreakerHeat(t.context, listedHeat(s, 1, 2.95, 3.01, 9.99), order);

        EXPECT_EQ(s.CurrentHeat, 1);
        EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded));
        EXPECT_FALSE(standingsPassDue(u));
        ASSERT_EQ(u.problems.size(), 1);
        EXPECT_TRUE(u.problems[0].contains(QString::fromLatin1(c.mentions)));
        ASSERT_TRUE(u.shortfall);
        EXPECT_EQ(u.shortfall->kind, StepShortfall::Kind::TieBreakerHeatNotRecorded);
        EXPECT_EQ(u.shortfall->heat, 1);
        if (c.brokenLog) {
            EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat")), QByteArray());
        }
    }
}

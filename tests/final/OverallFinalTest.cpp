#include "OverallFixtures.h"

#include "event/final/OverallFinal.h"
#include "event/final/OverallHeats.h"
#include "event/scoring/ResultsLog.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test::overall;

namespace {

using Table = std::vector<std::array<int, 3>>;

const QString Results = QStringLiteral("OverAll/Grp_Overall_Results.dat");

QByteArray expectedRaces(const Table &table)
{
    QByteArray out;
    for (const auto &h : table)
        out += QStringLiteral("\"%1\",\"%2\",\"%3\"\r\n")
                   .arg(entrant(h[0]), entrant(h[1]), entrant(h[2]))
                   .toLatin1();
    return out;
}

QStringList entrants(int k)
{
    QStringList out;
    for (int e = 1; e <= k; ++e)
        out.append(entrant(e));
    return out;
}

} // namespace

TEST(OverallHeats, SixNineAndTwelveEntrantsHeatByHeat)
{
    EXPECT_EQ(overallHeatTable(6),
        Table({ { 1, 2, 3 }, { 2, 3, 4 }, { 3, 4, 5 }, { 4, 5, 6 }, { 5, 6, 1 }, { 6, 1, 2 } }));
    EXPECT_EQ(overallHeatTable(9),
        Table({ { 1, 3, 5 }, { 2, 4, 6 }, { 3, 5, 7 }, { 4, 6, 8 }, { 5, 7, 9 }, { 6, 8, 1 }, { 7, 9, 2 },
            { 8, 1, 3 }, { 9, 2, 4 } }));
    EXPECT_EQ(overallHeatTable(12),
        Table({ { 1, 3, 5 }, { 2, 4, 6 }, { 3, 5, 7 }, { 4, 6, 8 }, { 5, 7, 9 }, { 6, 8, 10 }, { 7, 9, 11 },
            { 8, 10, 12 }, { 9, 11, 1 }, { 10, 12, 2 }, { 11, 1, 3 }, { 12, 2, 4 } }));
    // Every entrant three heats, once in each lane.
    for (int k : { 6, 9, 12 }) {
        for (int e = 1; e <= k; ++e)
            for (int lane = 0; lane < 3; ++lane) {
                int n = 0;
                for (const auto &h : overallHeatTable(k))
                    n += h[static_cast<size_t>(lane)] == e;
                EXPECT_EQ(n, 1) << k << " entrants, E" << e << " lane " << lane + 1;
            }
    }
}

TEST(OverallHeats, EntrantsFromTheStandingsList)
{
    const std::vector<std::pair<int, int>> counts
        = { { 10, 6 }, { 11, 9 }, { 15, 9 }, { 16, 12 }, { 20, 12 } };
    for (const auto &[n, k] : counts)
        EXPECT_EQ(overallEntrantCount(n), k) << n;
    const std::vector<int> records = { 1, 2, 3, 6, 7, 8, 11, 12, 13, 16, 17, 18 };
    for (int e = 1; e <= 12; ++e)
        EXPECT_EQ(overallEntrantRecord(e), records[static_cast<size_t>(e - 1)]) << e;
}

TEST(SetUpOverallFinal, GivesTheFinalBackAndLeavesTheDayStateToItsCaller)
{
    FinalContext f(2);
    DayState &s = f.state();
    const OverallFinalSetUp setUp = setUpOverallFinal(f.context);
    ASSERT_TRUE(setUp.final.has_value());
    EXPECT_EQ(QStringList(setUp.final->entrants.begin(), setUp.final->entrants.end()), entrants(6));
    ASSERT_EQ(setUp.heats.size(), 6u);
    EXPECT_EQ(setUp.heats[4], (std::array<QString, 3> { "G2P2", "G2P3", "G1P1" }));
    EXPECT_NE(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(s.overallFinal, OverallFinalState {});
    EXPECT_EQ(s.HeatCount, 0);
}

TEST(BuildOverallFinal, SetsUpTheFinalForTwoThreeAndFourGroups)
{
    struct Case {
        int groups;
        int k;
        int heat;
        std::array<QString, 3> lanes;
    };
    const std::vector<Case> cases = {
        { 4, 12, 1, { "G1P1", "G1P3", "G2P2" } },
        { 3, 9, 9, { "G3P3", "G1P2", "G2P1" } },
        { 2, 6, 5, { "G2P2", "G2P3", "G1P1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.groups);
        FinalContext f(c.groups);
        DayState &s = f.state();
        s.setHeat(13, QStringLiteral("kept"), QString(), QString());
        const QByteArray logBefore = f.log();

        const ConsoleUpdate u = buildOverallFinal(f.context);

        EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
        EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")), quotedNames(entrants(c.k)));
        EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall_Races.dat")),
            expectedRaces(overallHeatTable(c.k)));
        EXPECT_EQ(f.root.read(Results), QByteArray());
        EXPECT_EQ(s.stage, DayStage::OverallFinal);
        EXPECT_EQ(s.overallFinal.heatCount(), c.k);
        EXPECT_EQ(QStringList(s.overallFinal.entrants.begin(), s.overallFinal.entrants.end()), entrants(c.k));
        EXPECT_EQ(s.HeatCount, c.k);
        EXPECT_EQ(s.CurrentHeat, 1);
        EXPECT_TRUE(regularHeatsDone(s.stage));
        for (int lane = 1; lane <= 3; ++lane)
            EXPECT_EQ(s.heatLane(lane, c.heat), c.lanes[static_cast<size_t>(lane - 1)]);
        EXPECT_EQ(s.heatLane(1, 13), QStringLiteral("kept"));

        EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
        EXPECT_EQ(f.log(),
            logBefore + "\r\n\r\n---  GROUPS 1-4: OVERALL RACING  ---    "
                + dateTimeText(f.clock.now()).toLatin1() + "\r\n" + resultsLogColumnLine().toLatin1()
                + "\r\n");
    }
}

TEST(BuildOverallFinal, ASecondOverAllArchivesTheEarlierResultsAndStartsAgain)
{
    FinalContext f(2);
    DayState &s = f.state();
    buildOverallFinal(f.context);
    const QByteArray raced = "\"G1P1\",\"G1P2\",\"G1P3\",\"3.10\",\"3.20\",\"3.30\"\r\n";
    f.root.write(Results, raced);
    s.CurrentHeat = 4;
    f.clock.setNow(QDateTime(QDate(2007, 3, 5), QTime(9, 7, 3)));
    const QByteArray logBefore = f.log();

    const ConsoleUpdate u = buildOverallFinal(f.context);

    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_EQ(f.root.read(QStringLiteral("RaceResults/Grp_Overall_Results_030507_090703.old")), raced);
    EXPECT_EQ(f.root.read(Results), QByteArray());
    EXPECT_EQ(s.CurrentHeat, 1);
    EXPECT_EQ(s.HeatCount, 6);
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
    EXPECT_TRUE(f.log().startsWith(logBefore));
    EXPECT_EQ(f.log().count("---  GROUPS 1-4: OVERALL RACING  ---"), 2);
}

TEST(BuildOverallFinal, NoEarlierResultsFileMeansNothingToArchive)
{
    FinalContext f(2);
    ASSERT_TRUE(QFile::remove(f.root.root().data(Results)));

    const ConsoleUpdate u = buildOverallFinal(f.context);

    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_TRUE(QDir(f.root.root().data(QStringLiteral("RaceResults")))
                    .entryList({ QStringLiteral("Grp_Overall_Results_*") }, QDir::Files)
                    .isEmpty());
    EXPECT_EQ(f.root.read(Results), QByteArray());
    EXPECT_EQ(f.state().stage, DayStage::OverallFinal);
}

TEST(BuildOverallFinal, NoFinalForASingleGroup)
{
    FinalContext f(1);
    const QByteArray logBefore = f.log();

    const ConsoleUpdate u = buildOverallFinal(f.context);

    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NoOverallFinalForOneGroup));
    EXPECT_NE(f.state().stage, DayStage::OverallFinal);
    EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")), QByteArray());
    EXPECT_EQ(f.log(), logBefore);
}

TEST(BuildOverallFinal, EarlierResultsThatCannotBeArchivedAreNotGivenUp)
{
    FinalContext f(2);
    const QByteArray raced = "\"G1P1\",\"G1P2\",\"G1P3\",\"3.10\",\"3.20\",\"3.30\"\r\n";
    f.root.write(Results, raced);
    ASSERT_TRUE(QDir(f.root.root().data(QStringLiteral("RaceResults"))).removeRecursively());

    const ConsoleUpdate u = buildOverallFinal(f.context);

    ASSERT_EQ(u.problems.size(), 1);
    ASSERT_TRUE(u.shortfall);
    EXPECT_EQ(u.shortfall->kind, StepShortfall::Kind::OverallFinalNotSetUp);
    EXPECT_EQ(f.root.read(Results), raced);
    EXPECT_NE(f.state().stage, DayStage::OverallFinal);
    EXPECT_FALSE(u.outcome.has_value());
}

TEST(BuildOverallFinal, AnUnreadableStandingsListSetsUpNothing)
{
    FinalContext f(2);
    ASSERT_TRUE(QFile::remove(f.root.root().data(QStringLiteral("Groups1-4/Grp14StandTie.dat"))));

    const ConsoleUpdate u = buildOverallFinal(f.context);

    ASSERT_EQ(u.problems.size(), 1);
    EXPECT_TRUE(u.problems[0].contains(QStringLiteral("Grp14StandTie.dat")));
    ASSERT_TRUE(u.shortfall);
    EXPECT_EQ(u.shortfall->kind, StepShortfall::Kind::OverallFinalNotSetUp);
    EXPECT_NE(f.state().stage, DayStage::OverallFinal);
}

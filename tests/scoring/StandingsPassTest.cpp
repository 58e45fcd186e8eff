#include "TieFixtures.h"
#include "event/registry/EmptyGroups.h"

#include "event/day/StandingsPass.h"
#include "event/ties/StandTieFile.h"
#include "event/ties/TieBreakerCompletion.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace hb;
using namespace hb::test;

namespace {

struct Racer {
    QString name;
    QString score;
};
using Group = std::vector<Racer>;

const QString Info = QStringLiteral("Groups1-4/Grp14Info.dat");
const QByteArray Results = "\"Al - 1\",\"Bo - 2\",\"Cy - 3\",\"3.01\",\"3.02\",\"3.03\"\r\n";

// The end of a Groups 1-4 programme: rosters and scores of the groups given
// (the others absent), the results file, and the flags the last heat leaves.
struct PassFixture : TieContext {
    explicit PassFixture(const std::vector<Group> &groups)
    {
        std::vector<InfoRow> info;
        for (size_t g = 0; g < groups.size(); ++g) {
            QStringList roster;
            for (const Racer &r : groups[g]) {
                roster.append(r.name);
                info.push_back({ r.name, r.score });
            }
            root.write(QStringLiteral("SetUp/Group%1%1.dat").arg(g + 1), nameLines(roster));
        }
        for (size_t g = groups.size(); g < 4; ++g)
            root.write(QStringLiteral("SetUp/Group%1%1.dat").arg(g + 1), QByteArray());
        DayState &s = state();
        EXPECT_TRUE(writeEmptyGroups(
            context.root, EmptyGroups { groups.size() < 2, groups.size() < 3, groups.size() < 4, false }));
        root.write(Info, infoFile(info));
        root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), Results);
        s.stage = DayStage::TieBreakers;
        s.archivePending = true;
    }

    ConsoleUpdate pass()
    {
        PassOutcome p = runStandingsPass(context);
        context.state = std::move(p.state);
        return p.update;
    }

    // Races the loaded tie-breaker: each racer's times in the order he runs.
    ConsoleUpdate raceTieBreaker(std::map<QString, std::vector<double>> times)
    {
        DayState &s = state();
        ConsoleUpdate last;
        RecordOrder order;
        std::map<QString, size_t> next;
        const int heats = s.HeatCount;
        for (int k = 1; k <= heats; ++k) {
            double t[3];
            for (int lane = 1; lane <= 3; ++lane) {
                const QString e = s.heatLane(lane, k);
                t[lane - 1] = e == QStringLiteral("none") ? 9.99 : times.at(e).at(next[e]++);
            }
            last = completeTieBreakerHeat(context, listedHeat(s, k, t[0], t[1], t[2]), order);
            EXPECT_TRUE(last.problems.isEmpty()) << last.problems.join(u'\n').toStdString();
        }
        EXPECT_TRUE(standingsPassDue(last));
        clock.advanceMs(65000);
        return last;
    }

    QStringList topFive(int group)
    {
        QStringList out;
        const auto records = readStandTie(context.root);
        for (int p = 0; p < 5; ++p) {
            const StandTieRecord &r = (*records)[5 * (group - 1) + p];
            out.append(r.name + u' ' + r.time);
        }
        return out;
    }

    QStringList archives() const
    {
        return QDir(root.root().data(QStringLiteral("RaceResults")))
            .entryList({ QStringLiteral("Grp14*.old") }, QDir::Files);
    }
};

Group distinct(const QString &prefix, int firstCar)
{
    Group g;
    for (int i = 0; i < 3; ++i)
        g.push_back({ QStringLiteral("%1%2 - %3").arg(prefix).arg(i + 1).arg(firstCar + i),
            QStringLiteral("3.%1").arg(100 + 50 * i) });
    return g;
}

void expectNoProblems(const ConsoleUpdate &u)
{
    EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
}

} // namespace

// The pass gives back the state it leaves and changes nothing of the day's own.
TEST(StandingsPass, GivesBackTheStateItLeaves)
{
    PassFixture f({ distinct("A", 1), distinct("B", 11), distinct("C", 21), distinct("D", 31) });
    const DayState before = f.state();
    const PassOutcome pass = runStandingsPass(f.context);
    EXPECT_EQ(f.state().stage, before.stage);
    EXPECT_TRUE(f.state().archivePending);
    EXPECT_EQ(f.state().tieBreaker, before.tieBreaker);
    EXPECT_FALSE(pass.state.archivePending);
    EXPECT_EQ(pass.state.stage, DayStage::OverallFinal);
    EXPECT_EQ(pass.state.tieBreaker.TieCheckGroup, 4);
}

TEST(StandingsPass, NoTiesAnywhere)
{
    PassFixture f({ distinct("A", 1), distinct("B", 11), distinct("C", 21), distinct("D", 31) });
    DayState &s = f.state();

    const ConsoleUpdate u = f.pass();

    expectNoProblems(u);
    // Both archive copies, named for the moment they were made.
    EXPECT_EQ(
        f.archives(), QStringList({ "Grp14Results_012107_134502.old", "Grp14Standings_012107_134502.old" }));
    EXPECT_EQ(f.root.read(QStringLiteral("RaceResults/Grp14Results_012107_134502.old")), Results);
    EXPECT_EQ(f.root.read(QStringLiteral("RaceResults/Grp14Standings_012107_134502.old")),
        f.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")));
    EXPECT_FALSE(s.archivePending);
    // Every group checked once, each tie list written empty.
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/Grp%1Tie.dat").arg(g)), QByteArray()) << g;
    EXPECT_EQ(s.tieBreaker.TieCheckGroup, 4);
    EXPECT_FALSE(s.tieBreaker.tie.has_value());
    EXPECT_FALSE(s.tieBreaker.TieResultsMerged);
    EXPECT_FALSE(u.tieBreakerMergeBegun);
    // The overall final is set up.
    EXPECT_EQ(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(s.HeatCount, 12);
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
    EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")),
        nameLines({ "A1 - 1", "A2 - 2", "A3 - 3", "B1 - 11", "B2 - 12", "B3 - 13", "C1 - 21", "C2 - 22",
            "C3 - 23", "D1 - 31", "D2 - 32", "D3 - 33" }));
}

TEST(StandingsPass, AOneTwoTieInGroupOneOnly)
{
    Group g1
        = { { "Ann - 1", "3.012" }, { "Bob - 2", "3.012" }, { "Cy - 3", "3.100" }, { "Dan - 4", "3.200" } };
    PassFixture f({ g1, distinct("B", 11), distinct("C", 21), distinct("D", 31) });
    DayState &s = f.state();

    // Run 1: standings, archives, the tie-breaker of Group 1; nothing further.
    const ConsoleUpdate first = f.pass();
    expectNoProblems(first);
    ASSERT_TRUE(s.tieBreaker.tie.has_value());
    EXPECT_EQ(*s.tieBreaker.tie,
        (Tie {
            TiePattern::Places12, { { 2, QStringLiteral("Ann - 1") }, { 1, QStringLiteral("Bob - 2") } } }));
    EXPECT_EQ(first.outcome, tieBreakerSetUp(1, QStringLiteral("Grp1 1-2 Tie")));
    EXPECT_EQ(s.HeatCount, 3);
    EXPECT_NE(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(f.archives().size(), 2);
    // The later record of an equal score ranks higher.
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/Grp1Tie.dat")), nameLines({ "Ann - 1", "Bob - 2" }));
    EXPECT_FALSE(f.root.exists(QStringLiteral("Groups1-4/Grp2Tie.dat")));

    f.raceTieBreaker({ { "Ann - 1", { 2.95, 3.00, 2.98 } }, { "Bob - 2", { 3.01, 2.99, 3.02 } } });

    // Run 2: merge, standings without a second archive, Group 1's 3rd place,
    // Groups 2-4, the overall final.
    const ConsoleUpdate second = f.pass();
    expectNoProblems(second);
    EXPECT_TRUE(second.tieBreakerMergeBegun);
    // The merge's writes come first: its archive copy, the scores, the emptied results.
    ASSERT_GE(second.written.size(), 3);
    EXPECT_TRUE(second.written[0].contains(QLatin1String("RaceResults/GrpTiesResults_")));
    EXPECT_EQ(second.written.mid(1, 2),
        QStringList({ f.root.root().data(Info),
            f.root.root().data(QStringLiteral("Groups1-4/GrpTiesResults.dat")) }));
    EXPECT_TRUE(s.tieBreaker.TieResultsMerged);
    EXPECT_FALSE(s.tieBreaker.tie.has_value());
    EXPECT_EQ(f.root.read(Info).left(60),
        infoFile({ { "Ann - 1", "2.977", "3.40", "2.90", 1 }, { "Bob - 2", "3.007", "3.40", "2.90", 2 } })
            .left(60));
    EXPECT_EQ(f.topFive(1).mid(0, 4),
        QStringList({ "Ann - 1 2.977", "Bob - 2 3.007", "Cy - 3 3.100", "Dan - 4 3.200" }));
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat")), QByteArray());
    EXPECT_EQ(f.archives().size(), 2);
    EXPECT_EQ(s.tieBreaker.TieCheckGroup, 4);
    EXPECT_TRUE(f.root.exists(QStringLiteral("Groups1-4/Grp4Tie.dat")));
    EXPECT_EQ(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(s.overallFinal.heatCount(), 12);
    EXPECT_EQ(second.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
    EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")).left(32),
        nameLines({ "Ann - 1", "Bob - 2", "Cy - 3" }));
}

TEST(StandingsPass, GroupsThreeAndFourAbsent)
{
    PassFixture f({ distinct("A", 1), distinct("B", 11) });
    DayState &s = f.state();

    const ConsoleUpdate u = f.pass();

    expectNoProblems(u);
    EXPECT_TRUE(f.root.exists(QStringLiteral("Groups1-4/Grp2Tie.dat")));
    EXPECT_FALSE(f.root.exists(QStringLiteral("Groups1-4/Grp3Tie.dat")));
    EXPECT_FALSE(f.root.exists(QStringLiteral("Groups1-4/Grp4Tie.dat")));
    EXPECT_EQ(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(s.HeatCount, 6);
    EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")),
        nameLines({ "A1 - 1", "A2 - 2", "A3 - 3", "B1 - 11", "B2 - 12", "B3 - 13" }));
}

TEST(StandingsPass, AfterAGroupsSecondTieBreakerTheLaterGroupsAreStillChecked)
{
    Group g1 = { { "A - 1", "3.012" }, { "B - 2", "3.012" }, { "C - 3", "3.100" }, { "D - 4", "3.100" },
        { "E - 5", "3.300" } };
    Group g2 = { { "F - 6", "3.000" }, { "G - 7", "3.000" }, { "H - 8", "3.200" } };
    PassFixture f({ g1, g2 });
    DayState &s = f.state();

    EXPECT_EQ(f.pass().outcome, tieBreakerSetUp(1, QStringLiteral("Grp1 1-2 Tie")));
    f.raceTieBreaker({ { "A - 1", { 2.90, 2.90, 2.90 } }, { "B - 2", { 3.00, 3.00, 3.00 } } });

    // Group 1 is examined a second time: its 3rd place.
    ConsoleUpdate u = f.pass();
    expectNoProblems(u);
    EXPECT_EQ(u.outcome, tieBreakerSetUp(1, QStringLiteral("Grp1 3-4 Tie")));
    EXPECT_EQ(s.tieBreaker.TieRound, 2);
    ASSERT_TRUE(s.tieBreaker.tie.has_value());
    EXPECT_EQ(s.tieBreaker.tie->heatCount(), 3);
    f.raceTieBreaker({ { "C - 3", { 3.05, 3.05, 3.05 } }, { "D - 4", { 3.02, 3.02, 3.02 } } });

    // Group 1 is settled; Group 2 is still examined.
    u = f.pass();
    expectNoProblems(u);
    EXPECT_EQ(u.outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    EXPECT_EQ(s.tieBreaker.TieCheckGroup, 2);
    EXPECT_EQ(
        f.topFive(1).mid(0, 4), QStringList({ "A - 1 2.900", "B - 2 3.000", "D - 4 3.020", "C - 3 3.050" }));
    f.raceTieBreaker({ { "F - 6", { 3.10, 3.10, 3.10 } }, { "G - 7", { 3.00, 3.00, 3.00 } } });

    u = f.pass();
    expectNoProblems(u);
    EXPECT_EQ(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")),
        nameLines({ "A - 1", "B - 2", "D - 4", "G - 7", "F - 6", "H - 8" }));
    // Every merge put its tie away; the final's six entrants are its own.
    EXPECT_FALSE(s.tieBreaker.tie.has_value());
    EXPECT_EQ(s.overallFinal.heatCount(), 6);
    EXPECT_EQ(f.archives().size(), 2);
}

TEST(StandingsPass, MergedResultsAreNeverMergedAgain)
{
    Group g1 = { { "Ann - 1", "3.012" }, { "Bob - 2", "3.012" }, { "Cy - 3", "3.100" } };
    PassFixture f({ g1 });
    DayState &s = f.state();
    f.pass();
    f.raceTieBreaker({ { "Ann - 1", { 2.95, 2.95, 2.95 } }, { "Bob - 2", { 3.05, 3.05, 3.05 } } });
    const ConsoleUpdate merged = f.pass();
    EXPECT_TRUE(merged.tieBreakerMergeBegun);
    EXPECT_FALSE(s.tieBreaker.tie.has_value());
    EXPECT_EQ(merged.outcome, outcomeOf(ConsoleOutcome::Kind::NoOverallFinalForOneGroup));

    // Another pass (a later programme's end) finds nothing of this tie-breaker to merge.
    s.archivePending = true;
    const QByteArray infoBefore = f.root.read(Info);
    const ConsoleUpdate again = f.pass();
    EXPECT_FALSE(again.tieBreakerMergeBegun);
    // The scores still hold the tie-breaker's outcome, so the standings still place by it.
    EXPECT_TRUE(s.tieBreaker.TieResultsMerged);
    EXPECT_EQ(f.root.read(Info), infoBefore);
}

TEST(StandingsPass, OnlyGroupOneHasRacers)
{
    PassFixture f({ distinct("A", 1) });
    DayState &s = f.state();

    const ConsoleUpdate u = f.pass();

    expectNoProblems(u);
    EXPECT_NE(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NoOverallFinalForOneGroup));
    EXPECT_EQ(f.root.read(QStringLiteral("OverAll/Grp_Overall.dat")), QByteArray());
}

TEST(StandingsPass, NothingHappensBeforeTheProgrammeIsOver)
{
    PassFixture f({ distinct("A", 1), distinct("B", 11) });
    f.state().stage = DayStage::GroupHeats;
    const ConsoleUpdate u = f.pass();
    EXPECT_FALSE(u.outcome.has_value());
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat")), QByteArray());
    EXPECT_TRUE(f.archives().isEmpty());
}

TEST(StandingsPass, AMergeThatFailsStopsThePassAndKeepsTheResults)
{
    Group g1 = { { "Ann - 1", "3.012" }, { "Bob - 2", "3.012" }, { "Cy - 3", "3.100" } };
    PassFixture f({ g1, distinct("B", 11) });
    DayState &s = f.state();
    f.pass();
    f.raceTieBreaker({ { "Ann - 1", { 2.95, 2.95, 2.95 } }, { "Bob - 2", { 3.05, 3.05, 3.05 } } });
    ASSERT_TRUE(QFile::remove(f.root.root().data(QStringLiteral("Groups1-4/Grp1Tie.dat"))));
    const QByteArray ties = f.root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat"));
    const QByteArray standTie = f.root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat"));

    const ConsoleUpdate u = f.pass();

    ASSERT_FALSE(u.problems.isEmpty());
    EXPECT_TRUE(u.problems[0].contains(QStringLiteral("Grp1Tie.dat")));
    ASSERT_TRUE(s.tieBreaker.tie.has_value());
    EXPECT_NE(s.stage, DayStage::OverallFinal);
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat")), ties);
    EXPECT_EQ(f.root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat")), standTie);
}

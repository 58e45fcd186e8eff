#include "TieFixtures.h"
#include "event/registry/EmptyGroups.h"

#include "event/day/StandingsPass.h"
#include "event/final/OverallCompletion.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/ResultsLog.h"
#include "event/ties/TieBreakerCompletion.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace hb;
using namespace hb::test;

namespace {

constexpr double Factor = 32.0 / 5280.0 * 3600.0 * 25.0;

// Every heat of the loaded list through the given end-of-heat step; a lane's
// time is its entrant's, "none" runs 9.99.
template <typename Step>
ConsoleUpdate raceList(TieContext &t, const std::map<QString, double> &times, Step step, int *rows)
{
    DayState &s = t.state();
    ConsoleUpdate u;
    RecordOrder order;
    const int heats = s.HeatCount;
    for (int k = 1; k <= heats; ++k) {
        EXPECT_EQ(s.CurrentHeat, k);
        auto time = [&](int lane) {
            const QString e = s.heatLane(lane, k);
            return e == QStringLiteral("none") ? 9.99 : times.at(e);
        };
        // The console empties the entrant of a lane without a racer ("none").
        HeatOutcome heat = listedHeat(s, k, time(1), time(2), time(3));
        for (LaneOutcome &lane : heat.lanes) {
            if (lane.entrant == QStringLiteral("none"))
                lane.entrant.clear();
        }
        u = step(t.context, heat, order);
        EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
        ++*rows;
    }
    t.clock.advanceMs(120000);
    return u;
}

QString placeLine(const char *label, const char *who, double time)
{
    return QString::fromLatin1(label) + QString::fromLatin1(who) + QStringLiteral("  ") + format0_000(time)
        + QStringLiteral(" seconds    ") + format000_0(Factor / time) + QStringLiteral(" mph");
}

} // namespace

// The end of a Groups 1-4 programme runs the whole chain: standings, archives,
// a 1-2 tie-breaker in Group 1, its merge, the overall final and its standings.
TEST(GroupsProgramme, FromTheLastRegularHeatToTheOverallStandings)
{
    TieContext t;
    DayState &s = t.state();
    ASSERT_TRUE(writeEmptyGroups(t.context.root, EmptyGroups { false, true, true, false }));
    const QStringList group1 = { "Ann - 1", "Bob - 2", "Cy - 3" };
    const QStringList group2 = { "Dee - 4", "Eli - 5", "Fox - 6" };
    t.root.write(QStringLiteral("SetUp/Group11.dat"), nameLines(group1));
    t.root.write(QStringLiteral("SetUp/Group22.dat"), nameLines(group2));
    t.root.write(QStringLiteral("SetUp/Group33.dat"), QByteArray());
    t.root.write(QStringLiteral("SetUp/Group44.dat"), QByteArray());
    // Six different heats a racer, twice in each lane.
    int k = 0;
    for (const QStringList &g : { group1, group2 }) {
        for (int r = 0; r < 3; ++r)
            s.setHeat(++k, g[r], g[(r + 1) % 3], g[(r + 2) % 3]);
        for (int r = 0; r < 3; ++r)
            s.setHeat(++k, g[r], g[(r + 2) % 3], g[(r + 1) % 3]);
    }
    s.HeatCount = k;
    s.CurrentHeat = 1;
    int rows = 0;

    // Ann and Bob tie at 3.000.
    const ConsoleUpdate complete = raceList(
        t,
        { { "Ann - 1", 3.00 }, { "Bob - 2", 3.00 }, { "Cy - 3", 3.10 }, { "Dee - 4", 3.05 },
            { "Eli - 5", 3.15 }, { "Fox - 6", 3.25 } },
        [](DayWork &c, const HeatOutcome &h, RecordOrder &o) { return completeRegularHeat(c, h, o); }, &rows);
    EXPECT_EQ(complete.outcome, programmeComplete(Programme::Groups14));
    ASSERT_TRUE(standingsPassDue(complete));
    const QDateTime programmeEnd = t.clock.now();

    PassOutcome passed = runStandingsPass(t.context);
    t.context.state = passed.state;
    ConsoleUpdate pass = passed.update;
    EXPECT_TRUE(pass.problems.isEmpty()) << pass.problems.join(u'\n').toStdString();
    EXPECT_EQ(pass.outcome, tieBreakerSetUp(1, QStringLiteral("Grp1 1-2 Tie")));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp1Tie.dat")), nameLines({ "Ann - 1", "Bob - 2" }));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp1TieRaces.dat")),
        quotedLines({ { "Bob - 2", "Ann - 1", "none" }, { "none", "Bob - 2", "Ann - 1" },
            { "Ann - 1", "none", "Bob - 2" } }));
    const QByteArray standingsAtEnd = t.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"));

    const ConsoleUpdate tieOver
        = raceList(t, { { "Ann - 1", 2.95 }, { "Bob - 2", 3.05 } }, completeTieBreakerHeat, &rows);
    EXPECT_EQ(tieOver.outcome, outcomeOf(ConsoleOutcome::Kind::TieBreakersComplete));
    ASSERT_TRUE(standingsPassDue(tieOver));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat")),
        quotedLines({ { "Bob - 2", "Ann - 1", "", "3.05", "2.95", "9.99" },
            { "", "Bob - 2", "Ann - 1", "9.99", "3.05", "2.95" },
            { "Ann - 1", "", "Bob - 2", "2.95", "9.99", "3.05" } }));

    passed = runStandingsPass(t.context);
    t.context.state = passed.state;
    pass = passed.update;
    EXPECT_TRUE(pass.problems.isEmpty()) << pass.problems.join(u'\n').toStdString();
    EXPECT_TRUE(pass.tieBreakerMergeBegun);
    EXPECT_EQ(pass.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat")), QByteArray());
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Info.dat")),
        infoFile({ { "Ann - 1", "2.950", "3.00", "3.00", 1 }, { "Bob - 2", "3.050", "3.00", "3.00", 2 },
            { "Cy - 3", "3.100", "3.10", "3.10", 0 }, { "Dee - 4", "3.050", "3.05", "3.05", 0 },
            { "Eli - 5", "3.150", "3.15", "3.15", 0 }, { "Fox - 6", "3.250", "3.25", "3.25", 0 } }));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat")),
        quotedLines({ { "Ann - 1", "2.950" }, { "Bob - 2", "3.050" }, { "Cy - 3", "3.100" },
            { "NoRacer", "9.990" }, { "NoRacer", "88.000" }, { "Dee - 4", "3.050" }, { "Eli - 5", "3.150" },
            { "Fox - 6", "3.250" }, { "NoRacer", "9.990" }, { "NoRacer", "88.000" } }));
    const QString stand = QString::fromLatin1(t.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")));
    EXPECT_TRUE(stand.contains(placeLine("1st Place: ", "Ann - 1", 2.95))) << stand.toStdString();
    EXPECT_TRUE(stand.contains(placeLine("2nd Place: ", "Bob - 2", 3.05)));
    // The group files were archived once, at the end of the programme, before the tie-breaker.
    const QString stamp = formatMmDdYy(programmeEnd) + u'_' + formatHhMmSs(programmeEnd);
    const QStringList archives = QDir(t.root.root().data(QStringLiteral("RaceResults")))
                                     .entryList({ QStringLiteral("*.old") }, QDir::Files);
    EXPECT_EQ(archives.filter(QStringLiteral("Grp14")),
        QStringList({ "Grp14Results_" + stamp + ".old", "Grp14Standings_" + stamp + ".old" }));
    EXPECT_EQ(t.root.read(QStringLiteral("RaceResults/Grp14Standings_") + stamp + QStringLiteral(".old")),
        standingsAtEnd);
    EXPECT_EQ(t.root.read(QStringLiteral("RaceResults/Grp14Results_") + stamp + QStringLiteral(".old")),
        t.root.read(QStringLiteral("Groups1-4/Grp14Results.dat")));
    // The overall results were still empty when the final was set up: nothing to archive.
    EXPECT_TRUE(archives.filter(QStringLiteral("Grp_Overall_Results")).isEmpty());

    EXPECT_EQ(t.root.read(QStringLiteral("OverAll/Grp_Overall.dat")), nameLines(group1 + group2));
    EXPECT_EQ(t.root.read(QStringLiteral("OverAll/Grp_Overall_Races.dat")),
        quotedLines({ { "Ann - 1", "Bob - 2", "Cy - 3" }, { "Bob - 2", "Cy - 3", "Dee - 4" },
            { "Cy - 3", "Dee - 4", "Eli - 5" }, { "Dee - 4", "Eli - 5", "Fox - 6" },
            { "Eli - 5", "Fox - 6", "Ann - 1" }, { "Fox - 6", "Ann - 1", "Bob - 2" } }));

    const ConsoleUpdate finalOver = raceList(t,
        { { "Ann - 1", 3.02 }, { "Bob - 2", 3.01 }, { "Cy - 3", 3.03 }, { "Dee - 4", 3.00 },
            { "Eli - 5", 3.04 }, { "Fox - 6", 3.05 } },
        completeOverallHeat, &rows);
    EXPECT_EQ(finalOver.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete));
    EXPECT_EQ(t.root.read(QStringLiteral("OverAll/Grp_Overall_Results.dat")).count('\n'), 6);
    EXPECT_EQ(t.root.read(QStringLiteral("OverAll/OverallTimes.dat")),
        quotedLines({ { "Ann - 1", "3.020", "180.6" }, { "Bob - 2", "3.010", "181.2" },
            { "Cy - 3", "3.030", "180.0" }, { "Dee - 4", "3.000", "181.8" }, { "Eli - 5", "3.040", "179.4" },
            { "Fox - 6", "3.050", "178.8" } }));
    const QByteArray overall = t.root.read(QStringLiteral("OverAll/Grp_Overall_Standings.dat"));
    const QList<QByteArray> lines = overall.split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[2], "Groups 1-4 Overall Standings:\r");
    EXPECT_EQ(lines[4], placeLine("1st Place: ", "Dee - 4", 3.00).toLatin1() + '\r');
    EXPECT_EQ(lines[5], placeLine("2nd Place: ", "Bob - 2", 3.01).toLatin1() + '\r');
    EXPECT_EQ(lines[6], placeLine("3rd Place: ", "Ann - 1", 3.02).toLatin1() + '\r');
    EXPECT_EQ(lines[7], placeLine("4th Place: ", "Cy - 3", 3.03).toLatin1() + '\r');
    EXPECT_EQ(lines[8], placeLine("5th Place: ", "Eli - 5", 3.04).toLatin1() + '\r');

    // The log: one row per heat raced, the tie-breaker line and the final's header.
    const QByteArray log = t.log();
    EXPECT_EQ(log.count("---  Group #1 Tie Breaker  ---    "), 1);
    EXPECT_TRUE(log.contains(" : Grp1 1-2 Tie\r\n"));
    EXPECT_EQ(log.count("---  GROUPS 1-4: OVERALL RACING  ---    "), 1);
    EXPECT_EQ(rows, 12 + 3 + 6);
}

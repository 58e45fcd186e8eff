#include "event/scoring/GroupRecalc.h"
#include "files/Formats.h"

#include "ScoringFixtures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// Three racers of Group 1 with their six heats each (Ann, Bob, Cal in every heat).
void writeThreeRacers(const TestRoot &root)
{
    root.write(QStringLiteral("SetUp/Group11.dat"),
        rosterFile({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"), QStringLiteral("CAL - 3") }));
    QByteArray results;
    const char *t[6][3]
        = { { "3.00", "3.10", "3.20" }, { "3.02", "3.12", "3.22" }, { "3.04", "3.14", "3.24" },
              { "3.06", "3.16", "3.26" }, { "3.08", "3.18", "3.28" }, { "3.10", "3.20", "3.30" } };
    for (auto &h : t)
        results += heatRecord("ANN - 1", "BOB - 2", "CAL - 3", h[0], h[1], h[2]);
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), results);
}

} // namespace

TEST(ReCalc, RebuildsTheScoresThenTheStandings)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    writeThreeRacers(t.root);
    // A merged tie-breaker outcome is not kept: the scores come from the heats again.
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), "\"BOB - 2\",\"2.000\",\"3.20\",\"3.10\",1\r\n");

    const ConsoleUpdate u = recalcGroups(t.context);

    EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
    EXPECT_EQ(u.racerResults[0],
        QStringLiteral("ANN - 1  3.050  3.10  3.00\r\nBOB - 2  3.150  3.20  3.10\r\n"
                       "CAL - 3  3.250  3.30  3.20\r\n"));
    EXPECT_EQ(u.racerResults[4], QString());
    EXPECT_FALSE(u.outcome.has_value());
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")),
        crlf({
            R"("ANN - 1             ","3.00","3.02","3.04","3.06","3.08","3.10",)",
            R"("BOB - 2             ","3.10","3.12","3.14","3.16","3.18","3.20",)",
            R"("CAL - 3             ","3.20","3.22","3.24","3.26","3.28","3.30",)",
        }));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Info.dat")),
        crlf({
            R"("ANN - 1","3.050","3.10","3.00",0)",
            R"("BOB - 2","3.150","3.20","3.10",0)",
            R"("CAL - 3","3.250","3.30","3.20",0)",
        }));
    const QDateTime now = t.clock.now();
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")),
        (shortDateText(now) + QStringLiteral("  ") + timeText(now)).toLatin1() + "\r\n"
            + crlf({
                "Tigers : Standings",
                "1st Place: ANN - 1  3.050 seconds    178.8 mph",
                "2nd Place: BOB - 2  3.150 seconds    173.2 mph",
                "3rd Place: CAL - 3  3.250 seconds    167.8 mph",
                "4th Place: NoRacer  9.990 seconds    000.0 mph",
                "5th Place: NoRacer  88.000 seconds    000.0 mph",
                "",
                "Turtle:    CAL - 3  3.300 seconds    165.3 mph",
                "Rabbit:    ANN - 1  3.000 seconds    181.8 mph",
            }));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat")),
        crlf({ R"("ANN - 1","3.050")", R"("BOB - 2","3.150")", R"("CAL - 3","3.250")", R"("NoRacer","9.990")",
            R"("NoRacer","88.000")" }));
}

TEST(ReCalc, StandingsAreNotBuiltFromScoresThatCouldNotBeBroughtUpToDate)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    writeThreeRacers(t.root);
    t.root.write(QStringLiteral("Groups1-4/Grp14Stand.dat"), "old sheet\r\n");
    // A folder where Grp14Info.dat belongs: the scores cannot be saved.
    QDir().mkpath(t.root.root().data(QStringLiteral("Groups1-4/Grp14Info.dat")));

    const ConsoleUpdate u = recalcGroups(t.context);

    ASSERT_EQ(u.problems.size(), 1);
    EXPECT_TRUE(u.problems[0].startsWith(QStringLiteral("The group scores were not brought up to date.")));
    EXPECT_TRUE(u.problems[0].contains(QStringLiteral("Grp14Info.dat")));
    EXPECT_TRUE(u.racerResults[0].has_value()); // what was computed is still shown
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")), "old sheet\r\n");
}

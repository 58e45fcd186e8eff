#include "event/scoring/OpenClassResults.h"

#include "ProgrammeFixture.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

QByteArray stampLine(const DayWork &c)
{
    return (shortDateText(c.clock->now()) + QStringLiteral("  ") + timeText(c.clock->now())).toLatin1()
        + "\r\n";
}

QStringList sevenRacers()
{
    return { QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"), QStringLiteral("CAL - 3"),
        QStringLiteral("DAN - 4"), QStringLiteral("EVE - 5"), QStringLiteral("FAY - 6"),
        QStringLiteral("GUS - 7") };
}

QByteArray read(const ScoringContext &t, const char *rel)
{
    return t.root.read(QString::fromLatin1(rel));
}

} // namespace

TEST(OpenClass, EarlyInTheProgrammeNobodyHasAScore)
{
    ProgrammeRun p(sevenRacers(), std::vector<int>(7, 5), true);
    const ConsoleUpdate u = p.race();

    EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(u.racerResults[i], QString()) << i;
    EXPECT_EQ(read(p.t, "OpenClass/OC_Results.dat"),
        crlf({ R"("ANN - 1","CAL - 3","GUS - 7","3.00","3.02","3.06")" }));
    EXPECT_EQ(read(p.t, "OpenClass/OC_RaceTime.dat"),
        crlf({
            R"("ANN - 1             ","3.00",)",
            R"("BOB - 2             ",)",
            R"("CAL - 3             ","3.02",)",
            R"("DAN - 4             ",)",
            R"("EVE - 5             ",)",
            R"("FAY - 6             ",)",
            R"("GUS - 7             ","3.06",)",
        }));
    EXPECT_EQ(read(p.t, "OpenClass/OC_Info.dat"), QByteArray());
    EXPECT_EQ(read(p.t, "OpenClass/OC_Stand.dat"),
        stampLine(p.t.context)
            + crlf({
                "OPEN CLASS: Standings",
                "1st Place:   88.000 seconds    000.0 mph",
                "2nd Place:   88.000 seconds    000.0 mph",
                "3rd Place:   88.000 seconds    000.0 mph",
                "4th Place:   88.000 seconds    000.0 mph",
                "5th Place:   88.000 seconds    000.0 mph",
                "",
                "Turtle:      0.000 seconds    000.0 mph",
                "Rabbit:      88.000 seconds    000.0 mph",
            }));
    EXPECT_EQ(read(p.t, "Groups1-4/Grp14Results.dat"), QByteArray());
}

TEST(OpenClass, ThreeScoredRacers)
{
    ScoringContext t;
    t.root.write(QStringLiteral("SetUp/Group55.dat"),
        rosterFile({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"),
            QStringLiteral("A VERY LONG RACER NAME - 3"), QStringLiteral("DAN - 04") }));
    QByteArray results;
    const char *times[6][3]
        = { { "3.00", "3.10", "3.20" }, { "3.02", "3.12", "3.22" }, { "3.04", "3.14", "3.24" },
              { "3.06", "3.16", "3.26" }, { "3.08", "3.18", "3.28" }, { "3.10", "9.99", "3.30" } };
    for (auto &h : times)
        results += heatRecord("ANN - 1", "BOB - 2", "A VERY LONG RACER NAME - 3", h[0], h[1], h[2]);
    results += heatRecord("DAN - 4", "X - 5", "Y - 6", "3.00", "3.00", "3.00");
    t.root.write(QStringLiteral("OpenClass/OC_Results.dat"), results);

    const AggregateOutcome scores = aggregateOpenClassResults(t.context);
    // The last heat names nobody on the roster (Dan's roster text keeps his 04).
    ASSERT_EQ(scores.problems.size(), 3) << scores.problems.join(u'\n').toStdString();
    EXPECT_TRUE(
        scores.problems[0].endsWith(QStringLiteral("OC_Results.dat: line 7, \"DAN - 4\",3.00 (lane 1), names "
                                                   "nobody in the Open Class roster; that time counts in no "
                                                   "score")))
        << scores.problems[0].toStdString();
    EXPECT_TRUE(scores.problems[2].contains(QStringLiteral("line 7, \"Y - 6\",3.00 (lane 3)")));
    ASSERT_TRUE(buildOpenClassStandings(t.context));

    EXPECT_EQ(read(t, "OpenClass/OC_RaceTime.dat"),
        crlf({
            R"("ANN - 1             ","3.00","3.02","3.04","3.06","3.08","3.10",)",
            R"("BOB - 2             ","3.10","3.12","3.14","3.16","3.18","9.99",)",
            R"("A VERY LONG RACER NAME - 3","3.20","3.22","3.24","3.26","3.28","3.30",)",
            R"("DAN - 04            ",)", // car typed 04: his heats name him "DAN - 4"
        }));
    EXPECT_EQ(read(t, "OpenClass/OC_Info.dat"),
        crlf({
            R"("ANN - 1","3.050","3.10","3.00")",
            R"("BOB - 2","3.150","9.99","3.10")",
            R"("A VERY LONG RACER NAME - 3","3.250","3.30","3.20")",
        }));
    EXPECT_EQ(scores.racerResults[4],
        QStringLiteral("ANN - 1  3.050  3.10  3.00\r\nBOB - 2  3.150  9.99  3.10\r\n"
                       "A VERY LONG RACER NAME - 3  3.250  3.30  3.20\r\n"));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(scores.racerResults[i], QString());
    EXPECT_EQ(read(t, "OpenClass/OC_Stand.dat"),
        stampLine(t.context)
            + crlf({
                "OPEN CLASS: Standings",
                "1st Place: ANN - 1  3.050 seconds    178.8 mph",
                "2nd Place: BOB - 2  3.150 seconds    173.2 mph",
                "3rd Place: A VERY LONG RACER NAME - 3  3.250 seconds    167.8 mph",
                "4th Place: NoRacer  9.990 seconds    000.0 mph",
                "5th Place: NoRacer  88.000 seconds    000.0 mph",
                "",
                "Turtle:    BOB - 2  9.990 seconds    054.6 mph",
                "Rabbit:    ANN - 1  3.000 seconds    181.8 mph",
            }));
}

TEST(OpenClass, TieOrderAndAwards)
{
    ScoringContext t;
    t.root.write(QStringLiteral("SetUp/Group55.dat"),
        rosterFile({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"), QStringLiteral("CAL - 3"),
            QStringLiteral("DAN - 4"), QStringLiteral("EVE - 5"), QStringLiteral("FAY - 6") }));
    // Ann and Bob share the best score, Dan, Eve and Fay the fourth; Ann and Bob
    // share the slowest time, Cal and Dan the fastest. Zed is no longer on the
    // roster: he takes no place, but the awards look at every entry.
    t.root.write(QStringLiteral("OpenClass/OC_Info.dat"),
        crlf({
            R"("ANN - 1","3.012","3.40","3.00")",
            R"("BOB - 2","3.012","3.40","2.95")",
            R"("CAL - 3","3.100","3.30","2.90")",
            R"("DAN - 4","3.200","3.35","2.90")",
            R"("EVE - 5","3.200","3.30","3.10")",
            R"("ZED - 9","2.000","3.20","3.00")",
            R"("FAY - 6","3.200","3.30","3.10")",
        }));

    ASSERT_TRUE(buildOpenClassStandings(t.context));

    EXPECT_EQ(read(t, "OpenClass/OC_Stand.dat"),
        stampLine(t.context)
            + crlf({
                "OPEN CLASS: Standings",
                "1st Place: BOB - 2  3.012 seconds    181.1 mph",
                "2nd Place: ANN - 1  3.012 seconds    181.1 mph",
                "3rd Place: CAL - 3  3.100 seconds    176.0 mph",
                "4th Place: DAN - 4  3.200 seconds    170.5 mph",
                "5th Place: EVE - 5  3.200 seconds    170.5 mph",
                "",
                "Turtle:    ANN - 1  3.400 seconds    160.4 mph",
                "Rabbit:    CAL - 3  2.900 seconds    188.1 mph",
            }));
}

TEST(OpenClass, AMissingRosterLeavesTheFilesAsTheyWere)
{
    ScoringContext t;
    t.root.write(QStringLiteral("OpenClass/OC_Info.dat"), "old scores\r\n");
    t.root.write(QStringLiteral("OpenClass/OC_Stand.dat"), "old sheet\r\n");

    const AggregateOutcome scores = aggregateOpenClassResults(t.context);
    QStringList warnings;
    const Status standings = buildOpenClassStandings(t.context, &warnings);

    EXPECT_FALSE(scores.computed);
    ASSERT_EQ(scores.problems.size(), 1);
    EXPECT_TRUE(scores.problems[0].contains(QStringLiteral("Group55.dat: is missing")));
    ASSERT_FALSE(standings.ok());
    EXPECT_TRUE(standings.error().text().startsWith(
        QStringLiteral("The Open Class standings were not brought up to date.")));
    EXPECT_EQ(read(t, "OpenClass/OC_Info.dat"), "old scores\r\n");
    EXPECT_EQ(read(t, "OpenClass/OC_Stand.dat"), "old sheet\r\n");
}

TEST(OpenClass, AWholeProgrammeAndAHeatRacedAgainAfterItsEnd)
{
    ProgrammeRun p(sevenRacers(), std::vector<int>(7, 5), true);
    DayState &s = p.t.context.state;
    ConsoleUpdate u;
    for (int h = 1; h <= 14; ++h) {
        SCOPED_TRACE(h);
        u = p.race();
        EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
        EXPECT_EQ(read(p.t, "OpenClass/OC_Results.dat"), p.expectedResults());
        EXPECT_EQ(read(p.t, "OpenClass/OC_RaceTime.dat"), p.expectedRaceTimes({ 5 }));
        EXPECT_EQ(read(p.t, "RaceResults/raceresults.dat"), p.expectedLog());
    }
    EXPECT_EQ(u.outcome, programmeComplete(Programme::OpenClass));
    EXPECT_FALSE(standingsPassDue(u));
    EXPECT_TRUE(regularHeatsDone(s.stage));
    EXPECT_TRUE(s.archivePending);
    EXPECT_EQ(read(p.t, "OpenClass/OC_Info.dat"),
        crlf({
            R"("ANN - 1","3.250","3.50","3.00")",
            R"("BOB - 2","3.260","3.51","3.01")",
            R"("CAL - 3","3.270","3.52","3.02")",
            R"("DAN - 4","3.280","3.53","3.03")",
            R"("EVE - 5","3.290","3.54","3.04")",
            R"("FAY - 6","3.300","3.55","3.05")",
            R"("GUS - 7","3.310","3.56","3.06")",
        }));
    EXPECT_EQ(read(p.t, "OpenClass/OC_Stand.dat"),
        stampLine(p.t.context)
            + crlf({
                "OPEN CLASS: Standings",
                "1st Place: ANN - 1  3.250 seconds    167.8 mph",
                "2nd Place: BOB - 2  3.260 seconds    167.3 mph",
                "3rd Place: CAL - 3  3.270 seconds    166.8 mph",
                "4th Place: DAN - 4  3.280 seconds    166.3 mph",
                "5th Place: EVE - 5  3.290 seconds    165.8 mph",
                "",
                "Turtle:    GUS - 7  3.560 seconds    153.2 mph",
                "Rabbit:    ANN - 1  3.000 seconds    181.8 mph",
            }));

    // After the end the official steps back to heat 2 (Bob, Dan, Ann) and races
    // it again: the window still hands Open Class heats to this step.
    s.CurrentHeat = 2;
    u = p.race({ QStringLiteral("2.80"), QStringLiteral("3.53"), QStringLiteral("3.10") });
    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NextHeatReady));
    EXPECT_EQ(s.CurrentHeat, 3);
    EXPECT_EQ(read(p.t, "OpenClass/OC_Results.dat"), p.expectedResults());
    EXPECT_EQ(read(p.t, "OpenClass/OC_Results.dat").count('\n'), 14);
    // Bob's first time is now 2.80, his fastest: 3.11 + 3.21 + 3.31 + 3.41 over 4 = 3.260 again,
    // and he is the Rabbit.
    EXPECT_TRUE(read(p.t, "OpenClass/OC_Info.dat").contains(R"("BOB - 2","3.260","3.51","2.80")"));
    EXPECT_TRUE(
        read(p.t, "OpenClass/OC_Stand.dat").contains("Rabbit:    BOB - 2  2.800 seconds    194.8 mph"));
}

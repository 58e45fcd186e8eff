#include "event/scoring/GroupResults.h"
#include "event/core/GroupFiles.h"

#include "ScoringFixtures.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// Group 1: Ann with the six times of the worked example, Bob with five, Cal
// whose car number was typed 07 (his heats name him "CAL DOE - 7"), and a name
// longer than 20 characters. Group 2: Dan with seven times, Eve with six equal
// times, Fay with none. Group 3's roster has Gus, but NoGroup3 and NoGroup4 are set.
void writeEvent(const TestRoot &root)
{
    root.write(QStringLiteral("SetUp/Group11.dat"),
        rosterFile({ QStringLiteral("ANN LEE - 1"), QStringLiteral("BOB RAY - 2"),
            QStringLiteral("CAL DOE - 07"), QStringLiteral("A VERY LONG RACER NAME - 4") }));
    root.write(QStringLiteral("SetUp/Group22.dat"),
        rosterFile(
            { QStringLiteral("DAN FOX - 5"), QStringLiteral("EVE KIM - 6"), QStringLiteral("FAY ORR - 8") }));
    root.write(QStringLiteral("SetUp/Group33.dat"), rosterFile({ QStringLiteral("GUS ZED - 9") }));
    root.write(QStringLiteral("SetUp/Group44.dat"), QByteArray());
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        heatRecord("ANN LEE - 1", "BOB RAY - 2", "CAL DOE - 7", "3.10", "3.30", "3.40")
            + heatRecord("DAN FOX - 5", "ANN LEE - 1", "EVE KIM - 6", "3.01", "2.95", "3.00")
            + heatRecord("EVE KIM - 6", "DAN FOX - 5", "ANN LEE - 1", "3.00", "3.02", "3.00")
            + heatRecord("ANN LEE - 1", "A VERY LONG RACER NAME - 4", "DAN FOX - 5", "3.05", "3.11", "3.03")
            + heatRecord("BOB RAY - 2", "ANN LEE - 1", "EVE KIM - 6", "3.31", "3.20", "3.00")
            + heatRecord("ANN LEE - 1", "EVE KIM - 6", "DAN FOX - 5", "2.90", "3.00", "3.04")
            + heatRecord("EVE KIM - 6", "BOB RAY - 2", "DAN FOX - 5", "3.00", "3.32", "3.05")
            + heatRecord("DAN FOX - 5", "EVE KIM - 6", "BOB RAY - 2", "3.06", "3.00", "3.33")
            + heatRecord("A VERY LONG RACER NAME - 4", "DAN FOX - 5", "BOB RAY - 2", "3.12", "3.07", "3.34")
            + heatRecord("A VERY LONG RACER NAME - 4", "CAL DOE - 7", "GUS ZED - 9", "3.13", "3.41", "3.50")
            + heatRecord("GUS ZED - 9", "A VERY LONG RACER NAME - 4", "CAL DOE - 7", "3.51", "3.14", "3.42")
            + heatRecord("CAL DOE - 7", "GUS ZED - 9", "A VERY LONG RACER NAME - 4", "3.43", "3.52", "3.15")
            + heatRecord("A VERY LONG RACER NAME - 4", "GUS ZED - 9", "CAL DOE - 7", "3.16", "3.53", "3.44"));
}

const QByteArray expectedRaceTimes = crlf({
    R"("ANN LEE - 1         ","3.10","2.95","3.00","3.05","3.20","2.90",)",
    R"("BOB RAY - 2         ","3.30","3.31","3.32","3.33","3.34",)",
    R"("CAL DOE - 07        ",)",
    R"("A VERY LONG RACER NAME - 4","3.11","3.12","3.13","3.14","3.15","3.16",)",
    R"("DAN FOX - 5         ","3.01","3.02","3.03","3.04","3.05","3.06","3.07",)",
    R"("EVE KIM - 6         ","3.00","3.00","3.00","3.00","3.00","3.00",)",
    R"("FAY ORR - 8         ",)",
});

const QByteArray expectedInfo = crlf({
    R"("ANN LEE - 1","3.025","3.20","2.90",0)",
    R"("A VERY LONG RACER NAME - 4","3.135","3.16","3.11",0)",
    R"("EVE KIM - 6","3.000","3.00","3.00",0)",
});

} // namespace

TEST(AggregateGroupResults, ScoresEveryRosterRacerOfTheGroupsPresent)
{
    ScoringContext t;
    t.noGroups(0, 1, 1);
    writeEvent(t.root);
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), "\"OLD\",\"1.000\",\"1.00\",\"1.00\",3\r\n");

    const AggregateOutcome out = aggregateGroupResults(t.context);

    // Cal's heats (his roster text keeps the 07) and Gus's (Group 3 is not
    // raced) name nobody scored: each of those records is named.
    ASSERT_EQ(out.problems.size(), 9) << out.problems.join(u'\n').toStdString();
    EXPECT_TRUE(out.problems[0].endsWith(
        QStringLiteral("Grp14Results.dat: line 1, \"CAL DOE - 7\",3.40 (lane 3), names nobody in the rosters "
                       "of Groups 1 and 2; that time counts in no score")))
        << out.problems[0].toStdString();
    EXPECT_TRUE(out.problems[2].endsWith(
        QStringLiteral("line 10, \"GUS ZED - 9\",3.50 (lane 3), names nobody in "
                       "the rosters of Groups 1 and 2; that time counts in no score")))
        << out.problems[2].toStdString();
    EXPECT_TRUE(out.computed);
    EXPECT_TRUE(out.scoresWritten);
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")), expectedRaceTimes);
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), expectedInfo);
    EXPECT_EQ(out.racerResults[0],
        QStringLiteral(
            "ANN LEE - 1  3.025  3.20  2.90\r\nA VERY LONG RACER NAME - 4  3.135  3.16  3.11\r\n"));
    EXPECT_EQ(out.racerResults[1], QStringLiteral("EVE KIM - 6  3.000  3.00  3.00\r\n"));
    EXPECT_EQ(out.racerResults[2], QString());
    EXPECT_EQ(out.racerResults[3], QString());
    EXPECT_EQ(out.racerResults[4], QString()); // the Open Class box is emptied

    ConsoleUpdate u;
    out.applyTo(u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(u.racerResults[i], out.racerResults[i]);
}

TEST(AggregateGroupResults, AGroupAfterAnAbsentOneIsScoredFromItsOwnRoster)
{
    ScoringContext t;
    t.noGroups(1, 0, 1); // Group 2 skipped: the roster check warns, scoring still goes by each group's roster
    t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile({ QStringLiteral("ANN - 1") }));
    t.root.write(QStringLiteral("SetUp/Group33.dat"), rosterFile({ QStringLiteral("GUS - 9") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        heatRecord("ANN - 1", "GUS - 9", "X - 3", "3.00", "3.10", "3.20"));

    const AggregateOutcome out = aggregateGroupResults(t.context);

    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_TRUE(
        out.problems[0].endsWith(QStringLiteral("line 1, \"X - 3\",3.20 (lane 3), names nobody in the "
                                                "rosters of Groups 1 and 3; that time counts in no score")))
        << out.problems[0].toStdString();
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")),
        crlf({ R"("ANN - 1             ","3.00",)", R"("GUS - 9             ","3.10",)" }));
}

TEST(AggregateGroupResults, DamagedResultLinesAreLeftOutAndNamed)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile({ QStringLiteral("ANN - 1") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        heatRecord("ANN - 1", "B - 2", "C - 3", "3.00", "3.10", "3.20") + "\"ANN - 1\",\"B - 2\"\r\n"
            + heatRecord("ANN - 1", "B - 2", "C - 3", "fast", "3.10", "3.20")
            + heatRecord("B - 2", "ANN - 1", "C - 3", "3.00", "3.05", "3.20"));

    const AggregateOutcome out = aggregateGroupResults(t.context);

    // Then B and C, on no roster, in lines 1 and 4.
    ASSERT_EQ(out.problems.size(), 6);
    EXPECT_TRUE(out.problems[0].contains(QStringLiteral("Grp14Results.dat: line 2 has 2 of the 6 fields")))
        << out.problems[0].toStdString();
    EXPECT_TRUE(
        out.problems[1].contains(QStringLiteral("line 3 has the time \"fast\", which is not a number")))
        << out.problems[1].toStdString();
    EXPECT_TRUE(
        out.problems[5].endsWith(QStringLiteral("line 4, \"C - 3\",3.20 (lane 3), names nobody in the "
                                                "Group 1 roster; that time counts in no score")))
        << out.problems[5].toStdString();
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")),
        crlf({ R"("ANN - 1             ","3.00","3.05",)" }));
}

TEST(AggregateGroupResults, AnUnreadableRosterLeavesBothFilesAsTheyWere)
{
    ScoringContext t;
    t.noGroups(0, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile({ QStringLiteral("ANN - 1") }));
    // Group22.dat is missing although Group 2 has racers.
    t.root.write(QStringLiteral("Groups1-4/GrpRaceTime.dat"), "old times\r\n");
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), "old scores\r\n");

    const AggregateOutcome out = aggregateGroupResults(t.context);

    EXPECT_FALSE(out.computed);
    EXPECT_FALSE(out.scoresWritten);
    ASSERT_EQ(out.problems.size(), 1);
    EXPECT_TRUE(out.problems[0].startsWith(QStringLiteral("The group scores were not brought up to date.")));
    EXPECT_TRUE(out.problems[0].contains(QStringLiteral("Group22.dat: is missing")))
        << out.problems[0].toStdString();
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")), "old times\r\n");
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), "old scores\r\n");

    ConsoleUpdate u;
    out.applyTo(u);
    EXPECT_FALSE(u.racerResults[0].has_value()); // the boxes keep what they show
    EXPECT_EQ(u.problems, out.problems);
}

TEST(AggregateGroupResults, NoResultsFileMeansNoHeatsYet)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile({ QStringLiteral("ANN - 1") }));

    const AggregateOutcome out = aggregateGroupResults(t.context);

    EXPECT_TRUE(out.problems.isEmpty());
    EXPECT_EQ(
        t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")), crlf({ R"("ANN - 1             ",)" }));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), QByteArray());
}

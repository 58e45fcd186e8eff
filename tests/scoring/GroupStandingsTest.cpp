#include "event/scoring/GroupStandings.h"
#include "files/Formats.h"

#include "ScoringFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hb;
using namespace hb::test;

namespace {

QByteArray stampLine(const DayWork &c)
{
    return (shortDateText(c.clock->now()) + QStringLiteral("  ") + timeText(c.clock->now())).toLatin1()
        + "\r\n";
}

QByteArray readStand(const ScoringContext &t)
{
    return t.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"));
}
QByteArray readStandTie(const ScoringContext &t)
{
    return t.root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat"));
}

// Group 1 of six with two equal scores for place 1 and three for place 4;
// Group 2 of three. Turtle and Rabbit come from different groups; Fay and Gus
// share the slowest time.
void writeTwoGroups(ScoringContext &t)
{
    t.noGroups(0, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"),
        rosterFile({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"), QStringLiteral("CAL - 3"),
            QStringLiteral("DAN - 4"), QStringLiteral("EVE - 5"), QStringLiteral("FAY - 6") }));
    t.root.write(QStringLiteral("SetUp/Group22.dat"),
        rosterFile({ QStringLiteral("GUS - 7"), QStringLiteral("HAL - 8"), QStringLiteral("IVY - 9") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"),
        crlf({
            R"("ANN - 1","3.012","3.30","2.90",0)",
            R"("BOB - 2","3.100","3.40","3.00",0)",
            R"("CAL - 3","3.012","3.25","2.95",0)",
            R"("DAN - 4","3.200","3.50","3.10",0)",
            R"("EVE - 5","3.200","3.45","3.05",0)",
            R"("FAY - 6","3.300","3.60","3.20",0)",
            R"("GUS - 7","2.990","3.60","2.80",0)",
            R"("HAL - 8","3.050","3.10","3.00",0)",
            R"("IVY - 9","3.150","3.20","3.10",0)",
        }));
}

} // namespace

TEST(BuildGroupStandings, WritesTheSheetAndTheTopFiveOfEveryGroup)
{
    ScoringContext t;
    writeTwoGroups(t);

    ASSERT_TRUE(buildGroupStandings(t.context));

    EXPECT_EQ(readStand(t),
        stampLine(t.context)
            + crlf({
                "Tigers : Standings",
                "1st Place: CAL - 3  3.012 seconds    181.1 mph",
                "2nd Place: ANN - 1  3.012 seconds    181.1 mph",
                "3rd Place: BOB - 2  3.100 seconds    176.0 mph",
                "4th Place: DAN - 4  3.200 seconds    170.5 mph",
                "5th Place: EVE - 5  3.200 seconds    170.5 mph",
                "",
                "Bears : Standings",
                "1st Place: GUS - 7  2.990 seconds    182.4 mph",
                "2nd Place: HAL - 8  3.050 seconds    178.8 mph",
                "3rd Place: IVY - 9  3.150 seconds    173.2 mph",
                "4th Place: NoRacer  9.990 seconds    000.0 mph",
                "5th Place: NoRacer  88.000 seconds    000.0 mph",
                "",
                "Turtle:    FAY - 6  3.600 seconds    151.5 mph",
                "Rabbit:    GUS - 7  2.800 seconds    194.8 mph",
            }));
    EXPECT_EQ(readStandTie(t),
        crlf({
            R"("CAL - 3","3.012")",
            R"("ANN - 1","3.012")",
            R"("BOB - 2","3.100")",
            R"("DAN - 4","3.200")",
            R"("EVE - 5","3.200")",
            R"("GUS - 7","2.990")",
            R"("HAL - 8","3.050")",
            R"("IVY - 9","3.150")",
            R"("NoRacer","9.990")",
            R"("NoRacer","88.000")",
        }));
}

namespace {

struct Entry {
    const char *name;
    const char *score;
    int mark;
};

struct PlaceCase {
    const char *what;
    int tieResultsMerged;
    std::vector<Entry> entries; // Grp14Info.dat in this order; the roster is the same names
    std::vector<const char *> top5; // Grp14StandTie.dat records
};

const PlaceCase placeCases[] = {
    { "merged: a racer marked 2 is second whatever his score", 1,
        { { "ANN", "3.000", 0 }, { "BOB", "3.500", 2 }, { "CAL", "3.100", 0 }, { "DAN", "3.200", 0 },
            { "EVE", "3.300", 0 } },
        { R"("ANN","3.000")", R"("BOB","3.500")", R"("CAL","3.100")", R"("DAN","3.200")",
            R"("EVE","3.300")" } },
    { "not merged: a marked racer is left out of places 1 to 3", 0,
        { { "ANN", "3.000", 0 }, { "BOB", "3.500", 2 }, { "CAL", "3.100", 0 }, { "DAN", "3.200", 0 },
            { "EVE", "3.300", 0 } },
        { R"("ANN","3.000")", R"("CAL","3.100")", R"("DAN","3.200")", R"("EVE","3.300")",
            R"("BOB","3.500")" } },
    { "not merged: a racer marked 1 can still be fourth", 0,
        { { "ANN", "2.900", 1 }, { "BOB", "3.000", 0 }, { "CAL", "3.100", 0 }, { "DAN", "3.200", 0 },
            { "EVE", "3.300", 0 } },
        { R"("BOB","3.000")", R"("CAL","3.100")", R"("DAN","3.200")", R"("ANN","2.900")",
            R"("EVE","3.300")" } },
    { "merged: a 1-2 tie settled, four racers", 1,
        { { "BOB", "3.007", 2 }, { "ANN", "2.977", 1 }, { "CAL", "3.100", 0 }, { "DAN", "3.200", 0 } },
        { R"("ANN","2.977")", R"("BOB","3.007")", R"("CAL","3.100")", R"("DAN","3.200")",
            R"("NoRacer","88.000")" } },
    { "merged: marks 3 and 4 beat better scores, place 5 goes by score", 1,
        { { "ANN", "3.000", 0 }, { "BOB", "3.010", 0 }, { "DAN", "3.040", 3 }, { "EVE", "3.060", 4 },
            { "FAY", "3.020", 0 } },
        { R"("ANN","3.000")", R"("BOB","3.010")", R"("DAN","3.040")", R"("EVE","3.060")",
            R"("FAY","3.020")" } },
    { "equal scores: the later takes places 1 to 3, the earlier places 4 and 5", 0,
        { { "ANN", "3.012", 0 }, { "BOB", "3.012", 0 }, { "CAL", "3.100", 0 }, { "DAN", "3.200", 0 },
            { "EVE", "3.200", 0 }, { "FAY", "3.200", 0 } },
        { R"("BOB","3.012")", R"("ANN","3.012")", R"("CAL","3.100")", R"("DAN","3.200")",
            R"("EVE","3.200")" } },
    { "merged: a 3-4-5 tie settled, mark 5 beats a better unmarked score", 1,
        { { "ANN", "3.000", 0 }, { "BOB", "3.100", 0 }, { "CAL", "3.300", 3 }, { "DAN", "3.350", 4 },
            { "EVE", "3.400", 5 }, { "FAY", "3.250", 0 } },
        { R"("ANN","3.000")", R"("BOB","3.100")", R"("CAL","3.300")", R"("DAN","3.350")",
            R"("EVE","3.400")" } },
    { "not merged: mark 5 plays no part", 0,
        { { "ANN", "3.000", 0 }, { "BOB", "3.100", 0 }, { "CAL", "3.200", 0 }, { "DAN", "3.220", 0 },
            { "EVE", "3.400", 5 }, { "FAY", "3.250", 0 } },
        { R"("ANN","3.000")", R"("BOB","3.100")", R"("CAL","3.200")", R"("DAN","3.220")",
            R"("FAY","3.250")" } },
    { "a group of three", 0, { { "ANN", "3.000", 0 }, { "BOB", "3.100", 0 }, { "CAL", "3.200", 0 } },
        { R"("ANN","3.000")", R"("BOB","3.100")", R"("CAL","3.200")", R"("NoRacer","9.990")",
            R"("NoRacer","88.000")" } },
};

} // namespace

TEST(BuildGroupStandings, PlacesByScoreAndByTieBreakMark)
{
    for (const PlaceCase &c : placeCases) {
        SCOPED_TRACE(c.what);
        ScoringContext t;
        t.noGroups(1, 1, 1);
        t.context.state.tieBreaker.TieResultsMerged = c.tieResultsMerged == 1;
        QStringList roster;
        QByteArray info;
        for (const Entry &e : c.entries) {
            roster.append(QString::fromLatin1(e.name));
            info += QByteArray("\"") + e.name + "\",\"" + e.score + "\",\"3.50\",\"2.90\","
                + QByteArray::number(e.mark) + "\r\n";
        }
        t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile(roster));
        t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), info);

        ASSERT_TRUE(buildGroupStandings(t.context));

        QByteArray expected;
        for (const char *r : c.top5)
            expected += QByteArray(r) + "\r\n";
        EXPECT_EQ(readStandTie(t), expected);
    }
}

TEST(BuildGroupStandings, PlacesNobodyTakesShowNoOtherGroupsRacer)
{
    ScoringContext t;
    t.noGroups(0, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"),
        rosterFile({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"), QStringLiteral("CAL - 3"),
            QStringLiteral("DAN - 4"), QStringLiteral("EVE - 5") }));
    t.root.write(QStringLiteral("SetUp/Group22.dat"), rosterFile({ QStringLiteral("GUS - 7") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"),
        crlf({
            R"("ANN - 1","3.000","3.10","2.90",0)",
            R"("BOB - 2","3.100","3.20","3.00",0)",
            R"("CAL - 3","3.200","3.30","3.10",0)",
            R"("DAN - 4","3.300","3.40","3.20",0)",
            R"("EVE - 5","3.400","3.50","3.30",0)",
        }));

    ASSERT_TRUE(buildGroupStandings(t.context));

    // Gus has no score yet: Group 2 shows no Group 1 racer.
    EXPECT_EQ(readStand(t),
        stampLine(t.context)
            + crlf({
                "Tigers : Standings",
                "1st Place: ANN - 1  3.000 seconds    181.8 mph",
                "2nd Place: BOB - 2  3.100 seconds    176.0 mph",
                "3rd Place: CAL - 3  3.200 seconds    170.5 mph",
                "4th Place: DAN - 4  3.300 seconds    165.3 mph",
                "5th Place: EVE - 5  3.400 seconds    160.4 mph",
                "",
                "Bears : Standings",
                "1st Place:   88.000 seconds    000.0 mph",
                "2nd Place:   88.000 seconds    000.0 mph",
                "3rd Place:   88.000 seconds    000.0 mph",
                "4th Place: NoRacer  9.990 seconds    000.0 mph",
                "5th Place: NoRacer  88.000 seconds    000.0 mph",
                "",
                "Turtle:    EVE - 5  3.500 seconds    155.8 mph",
                "Rabbit:    ANN - 1  2.900 seconds    188.1 mph",
            }));
}

TEST(BuildGroupStandings, NoScoresYet)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile({ QStringLiteral("ANN - 1") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), QByteArray());

    ASSERT_TRUE(buildGroupStandings(t.context));

    EXPECT_EQ(readStand(t),
        stampLine(t.context)
            + crlf({
                "Tigers : Standings",
                "1st Place:   88.000 seconds    000.0 mph",
                "2nd Place:   88.000 seconds    000.0 mph",
                "3rd Place:   88.000 seconds    000.0 mph",
                "4th Place:   88.000 seconds    000.0 mph",
                "5th Place:   88.000 seconds    000.0 mph",
                "",
                "Turtle:      0.000 seconds    000.0 mph",
                "Rabbit:      88.000 seconds    000.0 mph",
            }));
    EXPECT_EQ(readStandTie(t),
        crlf({ R"("","88.000")", R"("","88.000")", R"("","88.000")", R"("","88.000")", R"("","88.000")" }));
}

TEST(BuildGroupStandings, AllFourGroupsInOrder)
{
    ScoringContext t;
    t.noGroups(0, 0, 0);
    QByteArray info;
    for (int g = 1; g <= 4; ++g) {
        QStringList roster;
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("R%1%2").arg(g).arg(i);
            roster.append(name);
            info += "\"" + name.toLatin1() + "\",\"3.000\",\"3.10\",\"2.90\",0\r\n";
        }
        t.root.write(QStringLiteral("SetUp/Group%1%1.dat").arg(g), rosterFile(roster));
    }
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), info);

    ASSERT_TRUE(buildGroupStandings(t.context));

    const QList<QByteArray> lines = readStand(t).split('\n');
    ASSERT_EQ(lines.size(), 1 + 4 * 7 + 2 + 1);
    EXPECT_EQ(lines[1], "Tigers : Standings\r");
    EXPECT_EQ(lines[8], "Bears : Standings\r");
    EXPECT_EQ(lines[15], "Wolves : Standings\r");
    EXPECT_EQ(lines[22], "Eagles : Standings\r");
    EXPECT_EQ(lines[23], "1st Place: R43  3.000 seconds    181.8 mph\r");
    EXPECT_EQ(lines[29], "Turtle:    R11  3.100 seconds    176.0 mph\r");
    EXPECT_EQ(readStandTie(t).count('\n'), 20);
}

TEST(BuildGroupStandings, AnEmptyRosterOfAGroupWithRacersEndsTheSheets)
{
    ScoringContext t;
    t.noGroups(0, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"), rosterFile({ QStringLiteral("ANN - 1") }));
    t.root.write(QStringLiteral("SetUp/Group22.dat"), QByteArray());
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), crlf({ R"("ANN - 1","3.000","3.10","2.90",0)" }));

    QStringList warnings;
    ASSERT_TRUE(buildGroupStandings(t.context, &warnings));

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("Group22.dat: holds no racers")))
        << warnings[0].toStdString();
    EXPECT_EQ(readStand(t),
        stampLine(t.context)
            + crlf({
                "Tigers : Standings",
                "1st Place: ANN - 1  3.000 seconds    181.8 mph",
                "2nd Place:   88.000 seconds    000.0 mph",
                "3rd Place:   88.000 seconds    000.0 mph",
                "4th Place: NoRacer  9.990 seconds    000.0 mph",
                "5th Place: NoRacer  88.000 seconds    000.0 mph",
                "",
            }));
    // The one-argument form reports the same as its error, so it is never lost.
    const Status s = buildGroupStandings(t.context);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text().contains(QStringLiteral("holds no racers")));
}

TEST(BuildGroupStandings, UnreadableInputsLeaveBothSheetsAsTheyWere)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    t.root.write(QStringLiteral("Groups1-4/Grp14Stand.dat"), "old sheet\r\n");
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), "old top five\r\n");
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"), crlf({ R"("ANN - 1","3.000","3.10","2.90",0)" }));
    // No Group11.dat.

    const Status s = buildGroupStandings(t.context);

    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text().contains(QStringLiteral("Group11.dat: is missing")))
        << s.error().text().toStdString();
    EXPECT_EQ(readStand(t), "old sheet\r\n");
    EXPECT_EQ(readStandTie(t), "old top five\r\n");
}

TEST(BuildGroupStandings, DamagedScoreLinesAreLeftOutAndNamed)
{
    ScoringContext t;
    t.noGroups(1, 1, 1);
    t.root.write(QStringLiteral("SetUp/Group11.dat"),
        rosterFile({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"),
        crlf({ R"("ANN - 1","3.000","3.10")", R"("BOB - 2","3.100","3.20","3.00",0)" }));

    QStringList warnings;
    ASSERT_TRUE(buildGroupStandings(t.context, &warnings));

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("Grp14Info.dat: line 1 has 3 of the 5 fields")))
        << warnings[0].toStdString();
    EXPECT_TRUE(readStandTie(t).startsWith("\"BOB - 2\",\"3.100\"\r\n"));
}

#include "event/registry/Rosters.h"
#include "event/registry/EmptyGroups.h"
#include "event/registry/Registry.h"
#include "event/registry/RosterCheck.h"
#include "support/TestRoot.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;

namespace {

// Racers per group code 1-5, entered group after group.
Registry fieldOf(int g1, int g2, int g3, int g4, int open = 0)
{
    Registry r;
    const int counts[5] = { g1, g2, g3, g4, open };
    for (int g = 0; g < 5; ++g) {
        for (int i = 0; i < counts[g]; ++i)
            r.push_back({ QStringLiteral("G%1 RACER %2").arg(g + 1).arg(i), QString::number(i + 1), g + 1 });
    }
    return r;
}

} // namespace

struct CheckCase {
    int g1, g2, g3, g4;
    bool passes;
    int noGroup2, noGroup3, noGroup4;
};

TEST(RosterCheck, TableOfLayoutsAndFlags)
{
    const CheckCase cases[] = {
        { 4, 0, 3, 0, false, 1, 0, 1 }, // Group 2 skipped
        { 3, 3, 3, 0, true, 0, 0, 1 },
        { 5, 2, 0, 0, false, 0, 1, 1 }, // Group 2 has fewer than 3
        { 0, 0, 0, 0, false, 1, 1, 1 }, // empty registry
        { 3, 0, 0, 0, true, 1, 1, 1 },
        { 2, 0, 0, 0, false, 1, 1, 1 },
        { 3, 0, 0, 3, false, 1, 1, 0 },
        { 3, 3, 0, 3, false, 0, 1, 0 }, // Group 3 skipped
        { 3, 3, 3, 3, true, 0, 0, 0 },
        { 3, 3, 3, 1, false, 0, 0, 0 },
        { 3, 3, 2, 0, false, 0, 0, 1 },
        { 9, 4, 0, 0, true, 0, 1, 1 },
        { 0, 3, 3, 3, false, 0, 0, 0 },
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.g1 << "," << c.g2 << "," << c.g3 << "," << c.g4);
        EXPECT_EQ(rosterCheckPasses(c.g1, c.g2, c.g3, c.g4), c.passes);
        const RosterSummary s = summarizeRosters(fieldOf(c.g1, c.g2, c.g3, c.g4));
        EXPECT_EQ(s.checkPasses, c.passes);
        EXPECT_EQ(s.empty, (EmptyGroups { c.noGroup2 == 1, c.noGroup3 == 1, c.noGroup4 == 1, true }));
    }
}

TEST(RosterCheck, OpenClassPlaysNoPartButSetsItsFlag)
{
    const RosterSummary few = summarizeRosters(fieldOf(3, 0, 0, 0, 1));
    EXPECT_TRUE(few.checkPasses);
    EXPECT_FALSE(few.empty.openClass);
    EXPECT_EQ(few.openClassCount(), 1);
    EXPECT_FALSE(summarizeRosters(fieldOf(0, 0, 0, 0, 12)).checkPasses);
}

TEST(RosterCheck, RegistryOnDiskIsChecked)
{
    test::TestRoot root;
    EXPECT_FALSE(*registryPassesRosterCheck(root.root())); // no registry: no racers
    root.write(QStringLiteral("system/patrol_info.dat"),
        "\"A\",\"1\",1\r\n\"B\",\"2\",1\r\n\"C\",\"3\",1\r\n\"D\",\"4\",5\r\n");
    EXPECT_TRUE(*registryPassesRosterCheck(root.root()));
    root.write(QStringLiteral("system/patrol_info.dat"),
        "\"A\",\"1\",1\r\n\"B\",\"2\",1\r\n\"C\",\"3\",1\r\n\"D\",\"4\",3\r\n");
    EXPECT_FALSE(*registryPassesRosterCheck(root.root()));
    EXPECT_EQ(rosterWarningNote(),
        QStringLiteral(
            "Note: Cannot Skip a Group OR have < 3 Racers in a Group, Otherwise program will malfunction! "));
}

TEST(Rosters, EveryRosterFileOfASmallRegistry)
{
    test::TestRoot root;
    const RegistryRead read
        = parseRegistry(test::fixture(QStringLiteral("setup/seven_patrol_info.dat")), QStringLiteral("x"));
    const RosterBuild build = BuildRosters(root.root(), read.entries);
    ASSERT_TRUE(build.problems.isEmpty());

    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("ANN\r\nBOB\r\nCY\r\nGUS\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group2.dat")), QByteArray("DEE\r\nED\r\nFAY\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group3.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group4.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Group.dat")), QByteArray("OLA\r\nPIP\r\n"));
    // The car number exactly as typed: 07 stays 07.
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group11.dat")),
        QByteArray("\"ANN - 1\"\r\n\"BOB - 07\"\r\n\"CY - 3\"\r\n\"GUS - 012\"\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group22.dat")),
        QByteArray("\"DEE - 4\"\r\n\"ED - 5\"\r\n\"FAY - 6\"\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group33.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group44.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group55.dat")), QByteArray("\"OLA - 0\"\r\n\"PIP - 9\"\r\n"));
    // Groups 1-4 mixed in registry order; the Open Class never among them.
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group_Racers.dat")),
        QByteArray("\"ANN\",\"1\",1\r\n\"BOB\",\"07\",1\r\n\"CY\",\"3\",1\r\n\"DEE\",\"4\",2\r\n"
                   "\"ED\",\"5\",2\r\n\"FAY\",\"6\",2\r\n\"GUS\",\"012\",1\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Racers.dat")),
        QByteArray("\"OLA\",\"0\",5\r\n\"PIP\",\"9\",5\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/NoGroup25.dat")), QByteArray("0,1,1,0\r\n"));

    const RosterSummary &s = build.summary;
    EXPECT_EQ(s.boxLines[0],
        QStringList({ QStringLiteral("ANN - 1"), QStringLiteral("BOB - 07"), QStringLiteral("CY - 3"),
            QStringLiteral("GUS - 012") }));
    EXPECT_EQ(s.boxLines[4], QStringList({ QStringLiteral("OLA - 0"), QStringLiteral("PIP - 9") }));
    EXPECT_EQ(s.groups14Total(), 7);
    EXPECT_EQ(s.openClassCount(), 2);
    EXPECT_TRUE(s.checkPasses);
}

TEST(Rosters, EmptyRegistryGivesEmptyFilesAndAllFlagsSet)
{
    test::TestRoot root;
    const RosterBuild build = BuildRosters(root.root(), {});
    ASSERT_TRUE(build.problems.isEmpty());
    for (int i = 0; i < ClassCount; ++i) {
        EXPECT_EQ(root.read(nameListFile(i)), QByteArray()) << i;
        EXPECT_EQ(root.read(rosterTextFile(i)), QByteArray()) << i;
    }
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group_Racers.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Racers.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("SetUp/NoGroup25.dat")), QByteArray("1,1,1,1\r\n"));
    EXPECT_FALSE(build.summary.checkPasses);
}

TEST(Rosters, GroupCodeOutsideOneToFiveIsInNoGroupButRacesWithGroups)
{
    test::TestRoot root;
    const Registry r { { QStringLiteral("ANN"), QStringLiteral("1"), 1 },
        { QStringLiteral("ODD"), QStringLiteral("2"), 7 } };
    const RosterBuild build = BuildRosters(root.root(), r);
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("ANN\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group_Racers.dat")),
        QByteArray("\"ANN\",\"1\",1\r\n\"ODD\",\"2\",7\r\n"));
    EXPECT_EQ(build.summary.groups14Total(), 1);
    ASSERT_EQ(build.summary.notes.size(), 1);
    EXPECT_TRUE(build.summary.notes[0].contains(QStringLiteral("ODD")));
    EXPECT_TRUE(build.summary.notes[0].contains(QStringLiteral("7")));
}

TEST(Rosters, AFileThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten)
{
    test::TestRoot root;
    QDir().mkpath(root.root().data(QStringLiteral("SetUp/Group2.dat"))); // a folder in its place
    const RosterBuild build = BuildRosters(root.root(), fieldOf(3, 0, 0, 0));
    ASSERT_EQ(build.problems.size(), 1);
    EXPECT_TRUE(build.problems[0].text().contains(QStringLiteral("Group2.dat")));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/NoGroup25.dat")), QByteArray("1,1,1,1\r\n"));
}

TEST(Rosters, LargeFieldsAreNeverCut)
{
    test::TestRoot root;
    const RosterBuild build = BuildRosters(root.root(), fieldOf(200, 0, 0, 0, 150));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group_Racers.dat")).count("\r\n"), 200);
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Racers.dat")).count("\r\n"), 150);
    EXPECT_EQ(build.summary.boxLines[4].size(), 150);
}

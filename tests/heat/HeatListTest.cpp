#include "event/heat/HeatList.h"
#include "event/core/DayState.h"
#include "event/registry/EmptyGroups.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

TEST(HeatList, ReadsEveryHeatIntoTheListFromHeatOne)
{
    test::TestRoot root;
    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"),
        "\"ANN - 1\",\"BOB - 2\",\"CY - 3\",0,1,2\r\n\"DEE - 4\",\"ANN - 1\",\"BOB - 2\",3,0,1\r\n");
    DayState s;
    const HeatListLoad load = loadHeatList(heatFilePath(root.root(), Programme::Groups14), s);
    EXPECT_TRUE(load.problems.isEmpty());
    EXPECT_EQ(load.count, 2);
    EXPECT_EQ(s.heatLane(1, 1), QStringLiteral("ANN - 1"));
    EXPECT_EQ(s.heatLane(3, 1), QStringLiteral("CY - 3"));
    EXPECT_EQ(s.heatLane(2, 2), QStringLiteral("ANN - 1"));
    EXPECT_EQ(s.heat(2).positions[0], 3);
    EXPECT_EQ(s.heat(2).positions[2], 1);
}

TEST(HeatList, EntriesBeyondANewShorterListKeepWhatWasThere)
{
    test::TestRoot root;
    DayState s;
    s.setHeat(1, "a", "b", "c");
    s.setHeat(2, "d", "e", "f");
    root.write(QStringLiteral("OpenClass/OC_RaceEvent.dat"), "\"X - 9\",\"Y - 8\",\"none\",0,1,0\r\n");
    const HeatListLoad load = loadHeatList(heatFilePath(root.root(), Programme::OpenClass), s);
    EXPECT_EQ(load.count, 1);
    EXPECT_EQ(s.heatLane(3, 1), QStringLiteral("none"));
    EXPECT_EQ(s.heatLane(1, 2), QStringLiteral("d"));
}

TEST(HeatList, MissingEmptyMalformedAndOverlongFiles)
{
    test::TestRoot root;
    DayState s;
    const QString path = root.root().data(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"));

    HeatListLoad load = loadHeatList(path, s);
    EXPECT_EQ(load.count, 0);
    ASSERT_EQ(load.problems.size(), 1);
    EXPECT_TRUE(load.problems[0].contains(QStringLiteral("not found")));

    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"), "");
    load = loadHeatList(path, s);
    EXPECT_EQ(load.count, 0);
    EXPECT_TRUE(load.problems.isEmpty());

    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"), "\"A\",\"B\",\"C\",0,1,2\r\n\"D\",\"E\"\r\n");
    load = loadHeatList(path, s);
    EXPECT_EQ(load.count, 1);
    ASSERT_EQ(load.problems.size(), 1);
    EXPECT_TRUE(load.problems[0].contains(QStringLiteral("line 2"))) << load.problems[0].toStdString();

    // A programme of 300 racers has 600 heats: every one is loaded.
    QByteArray many;
    for (int k = 1; k <= 600; ++k)
        many += "\"A" + QByteArray::number(k) + "\",\"B\",\"C\",0,1,2\r\n";
    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"), many);
    load = loadHeatList(path, s);
    EXPECT_EQ(load.count, 600);
    EXPECT_EQ(s.heatLane(1, 501), QStringLiteral("A501"));
    EXPECT_EQ(s.heatLane(1, 600), QStringLiteral("A600"));
    EXPECT_TRUE(load.problems.isEmpty()) << load.problems.join(u'\n').toStdString();
}

TEST(NoGroupFlags, ReadsTheFourFlagsInOrder)
{
    test::TestRoot root;
    root.write(QStringLiteral("SetUp/NoGroup25.dat"), "0,1,1,1\r\n");
    const Result<EmptyGroups> read = readEmptyGroups(root.root());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (EmptyGroups { false, true, true, true }));
    EXPECT_EQ(composeEmptyGroups(*read), QByteArray("0,1,1,1\r\n"));
    EXPECT_TRUE(read->empty(5));
    EXPECT_FALSE(read->empty(1));
}

TEST(NoGroupFlags, AMissingOrShortFileSaysWhyAndScoringTakesNoGroupAsEmpty)
{
    test::TestRoot root;
    Result<EmptyGroups> read = readEmptyGroups(root.root());
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().text().contains(QStringLiteral("NoGroup25.dat")));
    for (const char *bad : { "0,0\r\n", "0,x,0,0\r\n" }) {
        root.write(QStringLiteral("SetUp/NoGroup25.dat"), bad);
        EXPECT_FALSE(readEmptyGroups(root.root())) << bad;
        EXPECT_EQ(emptyGroupsOrNone(root.root()), EmptyGroups {}) << bad;
    }
}

} // namespace

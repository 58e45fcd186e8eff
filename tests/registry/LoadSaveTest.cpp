#include "event/registry/RegistryLoad.h"
#include "support/TestRoot.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;

namespace {
const QString Stamp = QStringLiteral("1/21/07   1:45:02 PM");
}

TEST(LoadRegistry, RebuildsEveryRosterAndScheduleFromTheRegistry)
{
    test::TestRoot root;
    root.write(QStringLiteral("system/patrol_info.dat"),
        test::fixture(QStringLiteral("setup/seven_patrol_info.dat")));
    // Left-overs of an earlier registry must not survive the load.
    root.write(QStringLiteral("SetUp/Group3.dat"), "STALE\r\n");
    root.write(QStringLiteral("OpenClass/OC_RaceEvent.dat"), "\"STALE\"\r\n");

    Result<SetupView> view = LoadRegistry(root.root(), registryPath(root.root()), Stamp);
    ASSERT_TRUE(view.ok());
    // The registry is read as it stands; the car numbers the heats would carry otherwise are named.
    ASSERT_EQ(view->problems.size(), 3) << view->problems.join(u'\n').toStdString();
    EXPECT_TRUE(view->problems[0].startsWith(QStringLiteral("Racer OLA has car number \"0\"")));
    EXPECT_TRUE(view->problems[1].startsWith(QStringLiteral("Racer BOB has car number \"07\"")));
    EXPECT_TRUE(view->problems[2].startsWith(QStringLiteral("Racer GUS has car number \"012\"")));
    EXPECT_EQ(view->registry.size(), 9u);
    EXPECT_EQ(view->groupHeats, 14);
    EXPECT_EQ(view->openHeats, 0);
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group3.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_RaceEvent.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")),
        test::fixture(QStringLiteral("setup/seven_Grp_RaceEvent.dat")));
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_EventPrint.dat")),
        test::fixture(QStringLiteral("setup/seven_Grp_EventPrint.dat")));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/NoGroup25.dat")), QByteArray("0,1,1,0\r\n"));
}

TEST(LoadRegistry, UnreadableRegistryRebuildsNothing)
{
    test::TestRoot root;
    root.write(QStringLiteral("SetUp/Group1.dat"), "KEPT\r\n");
    QDir().mkpath(registryPath(root.root()));
    Result<SetupView> view = LoadRegistry(root.root(), registryPath(root.root()), Stamp);
    ASSERT_FALSE(view.ok());
    EXPECT_TRUE(view.error().text().contains(QStringLiteral("patrol_info.dat")));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("KEPT\r\n"));
}

TEST(SaveRegistry, WritesDropsAndLoadsBack)
{
    test::TestRoot root;
    const Registry entries { { QStringLiteral("ann"), QStringLiteral("1"), 1 },
        { QStringLiteral("no car"), QStringLiteral("2"), 1 },
        { QStringLiteral("NO CAR"), QStringLiteral("3"), 1 },
        { QStringLiteral("DELETE"), QStringLiteral("4"), 2 } };
    Result<SetupView> view = SaveRegistry(root.root(), registryPath(root.root()), entries, Stamp);
    ASSERT_TRUE(view.ok());
    // "no car" is upper-cased on the way to the file, and so is dropped only at the next save.
    EXPECT_EQ(root.read(QStringLiteral("system/patrol_info.dat")),
        QByteArray("\"ANN\",\"1\",1\r\n\"NO CAR\",\"2\",1\r\n"));
    ASSERT_EQ(view->registry.size(), 2u);
    EXPECT_EQ(view->registry[0].name, QStringLiteral("ANN"));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("ANN\r\nNO CAR\r\n"));
}

TEST(SaveRegistry, FailedWriteTouchesNothingElse)
{
    test::TestRoot root;
    root.write(QStringLiteral("SetUp/Group1.dat"), "KEPT\r\n");
    const QString path = root.root().data(QStringLiteral("nowhere/patrol_info.dat"));
    Result<SetupView> view
        = SaveRegistry(root.root(), path, { { QStringLiteral("ANN"), QStringLiteral("1"), 1 } }, Stamp);
    ASSERT_FALSE(view.ok());
    EXPECT_TRUE(view.error().text().contains(QStringLiteral("patrol_info.dat")));
    EXPECT_EQ(root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("KEPT\r\n"));
}

TEST(SaveRegistry, NotesOnOddEntriesAndFailedFilesComeBackInWords)
{
    test::TestRoot root;
    QDir().mkpath(root.root().data(QStringLiteral("Groups1-4/Grp_EventPrint.dat")));
    Registry entries;
    for (int i = 0; i < 7; ++i)
        entries.push_back({ QStringLiteral("R%1").arg(i), QString::number(i + 1), 1 });
    entries.push_back({ QStringLiteral("ODD"), QStringLiteral("9"), 0 });
    Result<SetupView> view = SaveRegistry(root.root(), registryPath(root.root()), entries, Stamp);
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->problems.size(), 2) << view->problems.join(u'\n').toStdString();
    EXPECT_TRUE(view->problems[0].contains(QStringLiteral("ODD")));
    EXPECT_TRUE(view->problems[1].contains(QStringLiteral("Grp_EventPrint.dat")));
}

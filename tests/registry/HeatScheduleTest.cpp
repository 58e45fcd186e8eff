#include "event/registry/HeatSchedule.h"
#include "event/registry/Registry.h"
#include "event/registry/Rosters.h"
#include "support/TestRoot.h"

#include <QList>

#include <gtest/gtest.h>

using namespace hb;

namespace {

const QString Stamp = QStringLiteral("1/21/07   1:45:02 PM");
const QString GroupTitle = QStringLiteral("PATHWARDEN - GROUPS 1-4 LANE ASSIGNMENTS.   ");

Registry racers(int n, int groupCode = 1)
{
    Registry r;
    for (int i = 0; i < n; ++i)
        r.push_back({ QStringLiteral("R%1").arg(i), QString::number(i + 1), groupCode });
    return r;
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines) {
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        l.chop(1);
    }
    return lines;
}

} // namespace

TEST(HeatSchedule, SevenRacersFromTheRosterFileByteForByte)
{
    test::TestRoot root;
    const RegistryRead read
        = parseRegistry(test::fixture(QStringLiteral("setup/seven_patrol_info.dat")), QStringLiteral("x"));
    ASSERT_TRUE(BuildRosters(root.root(), read.entries).problems.isEmpty());
    const HeatCounts counts = BuildHeatSchedules(root.root(), Stamp);
    ASSERT_TRUE(counts.problems.isEmpty());
    EXPECT_EQ(counts.groupHeats, 14);
    EXPECT_EQ(counts.openHeats, 0);
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")),
        test::fixture(QStringLiteral("setup/seven_Grp_RaceEvent.dat")));
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_EventPrint.dat")),
        test::fixture(QStringLiteral("setup/seven_Grp_EventPrint.dat")));
    // Two Open Class racers are too few for a schedule: its lane sheet says so.
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_RaceEvent.dat")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_EventPrint.dat")),
        QByteArray("PATHWARDEN - OPEN CLASS LANE ASSIGNMENTS.   ") + Stamp.toLatin1()
            + "\r\n\r\nThe Open Class needs at least 7 racers to draw its heats: 2 are entered\r\n");
}

struct HeatCase {
    int heat;
    int lane1, lane2, lane3;
};

TEST(HeatSchedule, SevenRacersHeatByHeat)
{
    const HeatCase cases[] = { { 1, 0, 2, 6 }, { 2, 1, 3, 0 }, { 6, 5, 0, 4 }, { 7, 6, 1, 5 }, { 8, 0, 3, 4 },
        { 9, 1, 4, 5 }, { 11, 3, 6, 0 }, { 14, 6, 2, 3 } };
    const QList<QByteArray> heats = linesOf(composeSchedule(racers(7), GroupTitle, Stamp).heatFile);
    ASSERT_EQ(heats.size(), 14);
    for (const HeatCase &c : cases) {
        const QByteArray expected = QStringLiteral("\"R%1 - %4\",\"R%2 - %5\",\"R%3 - %6\",%1,%2,%3")
                                        .arg(c.lane1)
                                        .arg(c.lane2)
                                        .arg(c.lane3)
                                        .arg(c.lane1 + 1)
                                        .arg(c.lane2 + 1)
                                        .arg(c.lane3 + 1)
                                        .toLatin1();
        EXPECT_EQ(heats[c.heat - 1], expected) << "heat " << c.heat;
    }
}

TEST(HeatSchedule, EveryRacerRunsTwiceInEachLaneAgainstOthers)
{
    for (int n : { 7, 8, 13, 101, 150 }) {
        const ScheduleFiles files = composeSchedule(racers(n), GroupTitle, Stamp);
        ASSERT_EQ(files.heatCount, 2 * n);
        std::vector<int> lanes(static_cast<size_t>(n) * 3, 0);
        for (const QByteArray &line : linesOf(files.heatFile)) {
            const QList<QByteArray> f = line.split(',');
            ASSERT_EQ(f.size(), 6);
            const int a = f[3].toInt(), b = f[4].toInt(), c = f[5].toInt();
            EXPECT_TRUE(a != b && b != c && a != c) << n << ": " << line.toStdString();
            ++lanes[static_cast<size_t>(a) * 3];
            ++lanes[static_cast<size_t>(b) * 3 + 1];
            ++lanes[static_cast<size_t>(c) * 3 + 2];
        }
        for (int count : lanes)
            EXPECT_EQ(count, 2) << "field of " << n;
    }
}

TEST(HeatSchedule, SixRacersOrFewerGiveEmptyFiles)
{
    for (int n : { 0, 1, 6 }) {
        const ScheduleFiles files = composeSchedule(racers(n), GroupTitle, Stamp);
        EXPECT_EQ(files.heatCount, 0);
        EXPECT_TRUE(files.heatFile.isEmpty());
        EXPECT_TRUE(files.laneSheet.isEmpty());
    }
    test::TestRoot root;
    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"), "old\r\n");
    root.write(QStringLiteral("Groups1-4/Grp_EventPrint.dat"), "old\r\n");
    ASSERT_TRUE(BuildRosters(root.root(), racers(6)).problems.isEmpty());
    Result<int> heats = BuildGroupSchedule(root.root(), Stamp);
    ASSERT_TRUE(heats.ok());
    EXPECT_EQ(*heats, 0);
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")), QByteArray());
    EXPECT_TRUE(root.read(QStringLiteral("Groups1-4/Grp_EventPrint.dat"))
                    .endsWith("\r\nGroups 1-4 needs at least 7 racers to draw its heats: 6 are entered\r\n"));
}

TEST(HeatSchedule, FiftyRacersEndWithRaceHundred)
{
    const ScheduleFiles files = composeSchedule(racers(50), GroupTitle, Stamp);
    EXPECT_EQ(files.heatCount, 100);
    const QList<QByteArray> sheet = linesOf(files.laneSheet);
    ASSERT_EQ(sheet.size(), 5 + 200);
    EXPECT_TRUE(sheet[5].startsWith("Race #01:  R0 - 1"));
    EXPECT_TRUE(sheet[5 + 2 * 9].startsWith("Race #10:  R9 - 10"));
    EXPECT_TRUE(sheet[sheet.size() - 2].startsWith("Race #100: R49 - 50"));
    EXPECT_EQ(sheet.back(), QByteArray());
}

TEST(HeatSchedule, LongLaneOneTextPushesLaneTwoToTheNextLine)
{
    for (int length : { 38, 39, 45 }) {
        Registry r = racers(7);
        r[0].name = QString(length - 4, QLatin1Char('N')); // entrant "NNN... - 1"
        const QList<QByteArray> sheet = linesOf(composeSchedule(r, GroupTitle, Stamp).laneSheet);
        const QByteArray lane1 = QByteArray("Race #01:  ") + QByteArray(length - 4, 'N') + " - 1";
        const QByteArray rest = QByteArray("R2 - 3") + QByteArray(38 - 6, ' ') + "R6 - 7";
        if (length < 39) {
            EXPECT_EQ(sheet[5], lane1 + QByteArray(49 - 11 - length, ' ') + rest) << length;
            EXPECT_EQ(sheet[6], QByteArray()) << length;
        } else {
            EXPECT_EQ(sheet[5], lane1) << length;
            EXPECT_EQ(sheet[6], QByteArray(49, ' ') + rest) << length;
            EXPECT_EQ(sheet[7], QByteArray()) << length;
        }
    }
}

TEST(HeatSchedule, OpenClassUsesItsOwnFilesAndTitle)
{
    test::TestRoot root;
    ASSERT_TRUE(BuildRosters(root.root(), racers(8, 5)).problems.isEmpty());
    const HeatCounts counts = BuildHeatSchedules(root.root(), Stamp);
    EXPECT_EQ(counts.groupHeats, 0);
    EXPECT_EQ(counts.openHeats, 16);
    const QList<QByteArray> sheet = linesOf(root.read(QStringLiteral("OpenClass/OC_EventPrint.dat")));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(sheet[0], QByteArray("PATHWARDEN - OPEN CLASS LANE ASSIGNMENTS.   1/21/07   1:45:02 PM"));
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_RaceEvent.dat")).count("\r\n"), 16);
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")), QByteArray());
}

TEST(HeatSchedule, MissingRosterIsReportedAndTheOtherProgrammeStillBuilt)
{
    test::TestRoot root;
    ASSERT_TRUE(BuildRosters(root.root(), racers(7, 5)).problems.isEmpty());
    QFile::remove(root.root().data(QStringLiteral("SetUp/Group_Racers.dat")));
    const HeatCounts counts = BuildHeatSchedules(root.root(), Stamp);
    ASSERT_EQ(counts.problems.size(), 1);
    EXPECT_TRUE(counts.problems[0].text().contains(QStringLiteral("Group_Racers.dat")));
    EXPECT_EQ(counts.openHeats, 14);
}

TEST(HeatSchedule, RosterOfMoreThanAHundredAndOneIsScheduledWhole)
{
    const ScheduleFiles files = composeSchedule(racers(260), GroupTitle, Stamp);
    EXPECT_EQ(files.heatCount, 520);
    EXPECT_EQ(files.heatFile.count("\r\n"), 520);
    EXPECT_TRUE(files.laneSheet.contains("Race #520: R259 - 260"));
}

#include "event/day/CorrectionPreview.h"
#include "event/TrackDay.h"
#include "event/heat/HeatList.h"
#include "event/record/DayStand.h"
#include "support/TestRoot.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace hb;

namespace {

// The files of the racing day, before its tie-breaker heats were counted.
void copyTheDay(const test::TestRoot &root)
{
    const QString from = test::fixturePath(QStringLiteral("day/end"));
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        root.write(path.mid(from.size() + 1), f.readAll());
    }
    root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"), QByteArray());
}

QMap<QString, QByteArray> dataFiles(const test::TestRoot &root)
{
    QMap<QString, QByteArray> out;
    const QString data = root.root().data(QString());
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path, root.read(path.mid(data.size())));
    }
    return out;
}

} // namespace

TEST(CorrectionPreview, SaysWhichPlacesACorrectedHeatMovesAndTouchesNothing)
{
    test::TestRoot root;
    copyTheDay(root);
    DayWork context;
    context.root = root.root();
    context.site.groupNames[0] = QStringLiteral("Cubs");
    context.site.groupNames[1] = QStringLiteral("Scouts");
    context.site.groupNames[2] = QStringLiteral("Ventures");
    context.site.groupNames[3] = QStringLiteral("Rovers");
    context.state.HeatCount
        = loadHeatList(root.root().data(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")), context.state).count;
    context.state.CurrentHeat = 1;
    const RecordOrder raced = heatsUpTo(30); // the day's 30 heats, raced in number order
    ASSERT_TRUE(standingsHaveBeenWorkedOut(context));
    const QMap<QString, QByteArray> before = dataFiles(root);

    // Heat 1 again, AMY's car without a finish: the Cubs' first place goes.
    HeatOutcome heat;
    heat.lanes = { LaneOutcome { "AMY - 11", "9.99", "021.8" }, LaneOutcome { "CARL - 31", "2.65", "082.3" },
        LaneOutcome { "OLA - 35", "3.10", "070.4" } };
    Result<QStringList> changes = previewCorrection(context, heat, raced);
    ASSERT_TRUE(changes.ok()) << changes.error().text().toStdString();
    EXPECT_TRUE(changes->contains(QStringLiteral("Cubs 1st Place: ELI - 12 (was AMY - 11)")))
        << changes->join(u'\n').toStdString();
    EXPECT_TRUE(changes->contains(QStringLiteral("Cubs 3rd Place: AMY - 11 (was IDA - 13)")));
    EXPECT_EQ(dataFiles(root), before);

    // The same times as recorded move nothing.
    heat.lanes[0].time = QStringLiteral("2.22");
    changes = previewCorrection(context, heat, raced);
    ASSERT_TRUE(changes.ok());
    EXPECT_TRUE(changes->isEmpty()) << changes->join(u'\n').toStdString();

    // Ties that come and entrants of the overall final that change, a table
    // of corrected heats (a lane's time changed) and what each must say.
    struct Case {
        int heat;
        int lane;
        const char *time;
        const char *said;
    };
    const Case cases[] = {
        { 12, 1, "2.56", "Rovers: 1st place now tied: LOU - 43, HAL - 42" },
        { 1, 2, "2.63", "Ventures: 2nd place no longer tied: NED - 34, CARL - 31" },
        { 2, 1, "9.99", "Overall final: JAY - 23 now races in it" },
        { 2, 1, "9.99", "Overall final: BO - 21 no longer races in it" },
    };
    const QList<QByteArray> heats = root.read(QStringLiteral("Groups1-4/Grp14Results.dat")).split('\n');
    for (const Case &c : cases) {
        context.state.CurrentHeat = c.heat;
        const QList<QByteArray> fields = heats[c.heat - 1].trimmed().split(',');
        HeatOutcome corrected;
        for (int lane = 0; lane < 3; ++lane) {
            const QString name = QString::fromLatin1(fields[lane]).remove(u'"');
            const QString time = lane == c.lane - 1 ? QString::fromLatin1(c.time)
                                                    : QString::fromLatin1(fields[lane + 3]).remove(u'"');
            corrected.lanes[static_cast<size_t>(lane)] = LaneOutcome { name, time, "050.0" };
        }
        changes = previewCorrection(context, corrected, raced);
        ASSERT_TRUE(changes.ok());
        EXPECT_TRUE(changes->contains(QString::fromLatin1(c.said))) << changes->join(u'\n').toStdString();
    }
    EXPECT_EQ(dataFiles(root), before);

    // Tie-breaker heats recorded and not merged: still previewed, but not worked out again at once.
    EXPECT_FALSE(tieBreakerResultsCounted(context));
    root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"),
        "\"MAX - 24\",\"FAYE - 22\",\"\",\"2.50\",\"2.30\",\"9.99\"\r\n");
    EXPECT_TRUE(standingsHaveBeenWorkedOut(context));
    EXPECT_TRUE(tieBreakerResultsCounted(context));
}

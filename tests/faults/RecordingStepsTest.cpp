// The three steps that record a heat - a regular heat, a tie-breaker heat and
// an overall heat - each refuse on a full disk before writing anything, and
// each takes its log row back when the heat's record then cannot be written.

#include "FaultFixtures.h"

#include "event/final/OverallCompletion.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/ResultsLog.h"
#include "event/ties/TieBreakerCompletion.h"
#include "files/DataTree.h"
#include "files/TextFile.h"

#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace hb;
using namespace hb::test;

namespace {

// What a step said went wrong: its problems and the reason of what it left undone.
QString saidBy(const hb::ConsoleUpdate &u)
{
    QStringList all = u.problems;
    if (u.shortfall)
        all << u.shortfall->error.text();
    return all.join(u'\n');
}

struct Step {
    const char *name;
    const char *results; // the record's file, under data/
    std::function<void(DayState &)> mode;
    std::function<ConsoleUpdate(DayWork &, const HeatOutcome &, RecordOrder &)> complete;
};

const Step steps[] = {
    { "regular heat", "Groups1-4/Grp14Results.dat", [](DayState &) {},
        [](DayWork &c, const HeatOutcome &h, RecordOrder &o) { return completeRegularHeat(c, h, o); } },
    { "tie-breaker heat", "Groups1-4/GrpTiesResults.dat",
        [](DayState &s) { s.stage = DayStage::TieBreakers; }, completeTieBreakerHeat },
    { "overall heat", "OverAll/Grp_Overall_Results.dat",
        [](DayState &s) { s.stage = DayStage::OverallFinal; }, completeOverallHeat },
};

HeatOutcome aHeat()
{
    HeatOutcome h;
    const char *who[] = { "ANN - 1", "BOB - 2", "CAL - 3" };
    for (int i = 0; i < 3; ++i)
        h.lanes[size_t(i)]
            = { QString::fromLatin1(who[i]), QStringLiteral("3.0%1").arg(i), QStringLiteral("181.8") };
    return h;
}

void prepare(DayWork &context, const DataRoot &root, const Step &step)
{
    context.root = root;
    context.state.CurrentHeat = 1;
    context.state.HeatCount = 2;
    step.mode(context.state);
}

} // namespace

TEST(RecordingSteps, OnAFullDiskNothingIsWrittenAndWithRoomTheHeatRecords)
{
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        SmallDisk disk(2 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "a small filesystem could not be mounted (" << disk.error().toStdString()
                         << "); this test needs root or CAP_SYS_ADMIN";
        const DataRoot root(disk.path());
        for (const QString &f : DataRoot::folders())
            ASSERT_TRUE(QDir().mkpath(root.path(f)));
        ASSERT_TRUE(seedDataTree(root, QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2))).isEmpty());
        DayWork context;
        RecordOrder order;
        prepare(context, root, step);
        const auto before = snapshot(root);

        disk.fill();
        const ConsoleUpdate refused = step.complete(context, aHeat(), order);
        EXPECT_TRUE(saidBy(refused).contains(QStringLiteral("the disk is full")))
            << saidBy(refused).toStdString();
        EXPECT_EQ(refused.outcome, outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded));
        EXPECT_EQ(context.state.CurrentHeat, 1);
        EXPECT_EQ(changedFiles(before, snapshot(root)), QStringList());

        disk.makeRoom();
        step.complete(context, aHeat(), order);
        EXPECT_EQ(context.state.CurrentHeat, 2);
        EXPECT_EQ(*readFile(root.data(QString::fromLatin1(step.results))),
            QByteArray("\"ANN - 1\",\"BOB - 2\",\"CAL - 3\",\"3.00\",\"3.01\",\"3.02\"\r\n"));
        EXPECT_EQ(readFile(resultsLogPath(root))->size(),
            before.value(QStringLiteral("RaceResults/raceresults.dat")).size()
                + composeHeatRow(aHeat()).size());
    }
}

TEST(RecordingSteps, ALogRowWhoseRecordFailedIsTakenBack)
{
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        TestRoot t;
        t.seed();
        DayWork context;
        RecordOrder order;
        prepare(context, t.root(), step);
        // Something that is not a file stands where the record goes.
        const QString results = t.root().data(QString::fromLatin1(step.results));
        QFile::remove(results);
        ASSERT_TRUE(QDir().mkpath(results));
        const auto before = snapshot(t.root());

        const ConsoleUpdate u = step.complete(context, aHeat(), order);
        EXPECT_TRUE(saidBy(u).contains(QFileInfo(results).fileName())) << saidBy(u).toStdString();
        EXPECT_EQ(context.state.CurrentHeat, 1);
        EXPECT_EQ(changedFiles(before, snapshot(t.root())), QStringList());
    }
}

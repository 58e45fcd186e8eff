// A full disk while heats are recorded: the heat is refused with a plain word,
// every file keeps its bytes, the console stays on the heat, and once there is
// room again the same heat records once.

#include "FaultFixtures.h"

#include "event/scoring/ResultsLog.h"
#include "files/DataTree.h"
#include "files/TextFile.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QString Ready = QStringLiteral("Ready to Race - Click on START RACE button...");

QByteArray recordOf(const DayState &s, int heat, const std::array<const char *, 3> &times)
{
    QByteArray r;
    for (int lane = 1; lane <= 3; ++lane)
        r += '"' + s.heatLane(lane, heat).toLatin1() + "\",";
    return r + '"' + times[0] + "\",\"" + times[1] + "\",\"" + times[2] + "\"\r\n";
}

// The lines a file gained since before (which it must still begin with).
QList<QByteArray> addedLines(const QByteArray &before, const QByteArray &after)
{
    EXPECT_TRUE(after.startsWith(before));
    QList<QByteArray> lines = after.mid(before.size()).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// The console stays on the heat with a plain word, and nothing on disk moved.
void expectRefused(SimulatedConsole &console, int heat, const QString &why)
{
    RaceControlWindow *w = console.window();
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("This heat was NOT recorded.")))
        << w->problemText().toStdString();
    EXPECT_TRUE(w->problemText().contains(why)) << w->problemText().toStdString();
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("LabelProblems"))->isVisible());
    EXPECT_EQ(console.context.racingDay().state().CurrentHeat, heat);
    EXPECT_EQ(textOf(w, QStringLiteral("Text4_22")), QString::number(heat));
    EXPECT_EQ(textOf(w, QStringLiteral("Label6")), Ready);
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("CMDSRACE"))->isEnabled());
}

} // namespace

TEST(FullDisk, AHeatIsRefusedWholeAndRecordsOnceThereIsRoom)
{
    SmallDisk disk(4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small filesystem could not be mounted for the data root ("
                     << disk.error().toStdString() << "); the full-disk test needs root or CAP_SYS_ADMIN";
    const DataRoot root(disk.path());
    for (const QString &f : DataRoot::folders())
        ASSERT_TRUE(QDir().mkpath(root.path(f)));
    ASSERT_TRUE(seedDataTree(root, QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2))).isEmpty());
    writeRegistryAndRosters(root);

    SimulatedConsole console(root);
    const DayState &s = console.context.racingDay().state();
    click(console.window(), QStringLiteral("CMDgrp14"));
    // Heats up to the first scores, so the score files have something to lose.
    const QString info = root.data(QStringLiteral("Groups1-4/Grp14Info.dat"));
    while (readFile(info)->isEmpty() && s.CurrentHeat < 20)
        console.race({ 3000, 3100, 3200 });
    const int heat = s.CurrentHeat;
    ASSERT_FALSE(readFile(info)->isEmpty());
    const QByteArray results = *readFile(root.data(QStringLiteral("Groups1-4/Grp14Results.dat")));
    const auto before = snapshot(root);

    // Not a byte free: the last-heat file cannot be written at race over
    // either, and the recording step refuses before writing anything.
    disk.fill();
    console.race({ 3300, 3400, 3500 });
    expectRefused(console, heat, QStringLiteral("the disk is full"));
    EXPECT_TRUE(console.window()->problemText().contains(QStringLiteral("Grp14Race.dat")));
    EXPECT_EQ(changedFiles(before, snapshot(root)), QStringList());

    // Room for a few records but not for the scores rewritten after them: still
    // refused, so a heat is never half recorded (the last-heat file shows the
    // run, as it does after every race).
    disk.leaveFree(64 * 1024);
    console.race({ 3300, 3400, 3500 });
    expectRefused(console, heat, QStringLiteral("the disk is full"));
    QStringList changed = changedFiles(before, snapshot(root));
    EXPECT_EQ(changed, QStringList { QStringLiteral("Groups1-4/Grp14Race.dat") });

    // Room again: the same heat records, once.
    disk.makeRoom();
    console.race({ 3300, 3400, 3500 });
    EXPECT_EQ(s.CurrentHeat, heat + 1);
    EXPECT_EQ(textOf(console.window(), QStringLiteral("Label6")), Ready);
    // The disk's problem is gone. (Every heat here has lane 1 home 0.10 s
    // before lane 2, so the track's warning about lane 1 may stand there.)
    EXPECT_FALSE(console.window()->problemText().contains(QStringLiteral("disk")));
    EXPECT_FALSE(console.window()->problemText().contains(QStringLiteral("Grp14Race.dat")));
    EXPECT_EQ(*readFile(root.data(QStringLiteral("Groups1-4/Grp14Results.dat"))),
        results + recordOf(s, heat, { "3.30", "3.40", "3.50" }));
    const QList<QByteArray> logged = addedLines(
        before.value(QStringLiteral("RaceResults/raceresults.dat")), *readFile(resultsLogPath(root)));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(s.heatLane(1, heat).toLatin1())) << logged[0].toStdString();
    changed = changedFiles(before, snapshot(root));
    EXPECT_TRUE(changed.contains(QStringLiteral("Groups1-4/GrpRaceTime.dat")))
        << changed.join(u' ').toStdString();
}

TEST(FullDisk, AWriteThatFailsRecordsNothingOfTheHeat)
{
    TestRoot t;
    t.seed();
    writeRegistryAndRosters(t.root());
    SimulatedConsole console(t.root());
    const DayState &s = console.context.racingDay().state();
    click(console.window(), QStringLiteral("CMDgrp14"));
    console.race({ 3000, 3100, 3200 });
    ASSERT_EQ(s.CurrentHeat, 2);

    // The results log cannot grow: its row is the first write, and it fails.
    console.raceUpToRecording({ 3300, 3400, 3500 });
    auto before = snapshot(t.root());
    {
        FileSizeLimit limit(rlim_t(QFileInfo(resultsLogPath(t.root())).size()));
        ASSERT_TRUE(console.fireRecording());
    }
    expectRefused(console, 2, QStringLiteral("raceresults.dat"));
    EXPECT_EQ(changedFiles(before, snapshot(t.root())), QStringList());

    // The log takes the row but the results file cannot take the record: the
    // row is taken back. (The log was emptied by hand, so it is the smaller file.)
    for (int heat = 2; heat <= 6; ++heat)
        console.race({ 3000 + 10 * heat, 3100, 3200 });
    ASSERT_EQ(s.CurrentHeat, 7);
    t.write(QStringLiteral("RaceResults/raceresults.dat"), QByteArray());
    console.raceUpToRecording({ 3300, 3400, 3500 });
    before = snapshot(t.root());
    const qint64 results = QFileInfo(t.root().data(QStringLiteral("Groups1-4/Grp14Results.dat"))).size();
    ASSERT_GT(results, 200);
    {
        FileSizeLimit limit { rlim_t(results) };
        ASSERT_TRUE(console.fireRecording());
    }
    expectRefused(console, 7, QStringLiteral("Grp14Results.dat"));
    EXPECT_EQ(changedFiles(before, snapshot(t.root())), QStringList());

    // Without the limit the heat records, logged once.
    console.race({ 3300, 3400, 3500 });
    EXPECT_EQ(s.CurrentHeat, 8);
    EXPECT_EQ(addedLines(QByteArray(), t.read(QStringLiteral("RaceResults/raceresults.dat"))).size(), 1);
    EXPECT_TRUE(t.read(QStringLiteral("Groups1-4/Grp14Results.dat"))
                    .endsWith(recordOf(s, 7, { "3.30", "3.40", "3.50" })));
}

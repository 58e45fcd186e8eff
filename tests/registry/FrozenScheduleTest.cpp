// A programme with recorded heats keeps them through registry changes and
// start-up rebuilds; the files are checked against those of the same day
// raced without the change.

#include "event/registry/FrozenSchedule.h"
#include "event/TrackDay.h"
#include "event/heat/HeatList.h"
#include "event/record/DayStand.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/EmptyGroups.h"
#include "event/registry/LateChanges.h"
#include "event/registry/RegistryEditor.h"
#include "event/registry/RegistryLoad.h"
#include "event/scoring/GroupResults.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/HeatRecording.h"
#include "support/TestRoot.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace hb;

namespace {

const QString Stamp = QStringLiteral("01-21-2007  13:45:02");
const QString GroupHeats = QStringLiteral("Groups1-4/Grp_RaceEvent.dat");
const QString GroupSheet = QStringLiteral("Groups1-4/Grp_EventPrint.dat");
const QString GroupResults = QStringLiteral("Groups1-4/Grp14Results.dat");
const QString Late = QStringLiteral("system/latechanges.txt");

Registry eightRacers()
{
    Registry r;
    const char *names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS", "HAL" };
    for (int i = 0; i < 8; ++i)
        r.push_back({ QString::fromLatin1(names[i]), QString::number(i + 1), 1 });
    return r;
}

class FrozenSchedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.root = root.root();
        EXPECT_TRUE(writeEmptyGroups(context.root, EmptyGroups { true, true, true, false }));
        save(eightRacers());
    }
    QStringList save(const Registry &r)
    {
        Result<SetupView> view = SaveRegistry(root.root(), registryPath(root.root()), r, Stamp);
        EXPECT_TRUE(view.ok());
        return view ? view->problems : QStringList();
    }
    // Heats 1 to n of the heat file raced, lane 1 first.
    void race(int n)
    {
        loadHeatList(root.root().data(GroupHeats), context.state);
        for (int k = 1; k <= n; ++k) {
            HeatOutcome h;
            for (int l = 0; l < 3; ++l)
                h.lanes[size_t(l)] = { context.state.heatLane(l + 1, k),
                    QString::number(2.2 + 0.1 * l, 'f', 2), QStringLiteral("100.0") };
            ASSERT_TRUE(recordHeat(root.root(), root.root().data(GroupResults), h).ok());
        }
    }
    QList<QByteArray> heatLines() const { return root.read(GroupHeats).split('\n'); }

    test::TestRoot root;
    DayWork context;
};

} // namespace

TEST_F(FrozenSchedule, ALateRacerGetsSixMakeUpHeatsAtTheEndAndNobodyElsesHeatsChange)
{
    race(3);
    const QByteArray heatsBefore = root.read(GroupHeats);
    const QByteArray sheetBefore = root.read(GroupSheet);
    const QByteArray resultsBefore = root.read(GroupResults);

    Registry nine = eightRacers();
    nine.push_back({ QStringLiteral("IVY"), QStringLiteral("9"), 1 });
    const QStringList said = save(nine);
    EXPECT_TRUE(
        said.join(u' ').contains(QStringLiteral("IVY - 9 came to Groups 1-4 after heats were recorded")))
        << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.join(u' ').contains(QStringLiteral("heats 17 to 22")));

    const QByteArray heats = root.read(GroupHeats);
    EXPECT_TRUE(heats.startsWith(heatsBefore));
    EXPECT_EQ(heats.mid(heatsBefore.size()),
        QByteArray(
            "\"IVY - 9\",\"\",\"\",8,0,0\r\n\"\",\"IVY - 9\",\"\",0,8,0\r\n\"\",\"\",\"IVY - 9\",0,0,8\r\n"
            "\"IVY - 9\",\"\",\"\",8,0,0\r\n\"\",\"IVY - 9\",\"\",0,8,0\r\n\"\",\"\",\"IVY - 9\",0,0,8\r\n"));
    // The sheet lists the same heats, then his.
    const QByteArray sheet = root.read(GroupSheet);
    EXPECT_TRUE(sheet.startsWith(sheetBefore)) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Race #22:"));
    EXPECT_EQ(root.read(GroupResults), resultsBefore);
    EXPECT_EQ(root.read(Late), QByteArray("Groups 1-4\tadded\tIVY - 9\t17\n"));

    // A start-up rebuild changes nothing and says nothing more.
    Result<SetupView> again = LoadRegistry(root.root(), registryPath(root.root()), QStringLiteral("later"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->groupHeats, 22);
    EXPECT_EQ(root.read(GroupHeats), heats);
    EXPECT_EQ(root.read(GroupSheet), sheet);
    EXPECT_FALSE(again->problems.join(u' ').contains(QStringLiteral("IVY")));

    // His six heats are six records, though two by two they have the same lanes.
    loadHeatList(root.root().data(GroupHeats), context.state);
    for (int k = 17; k <= 22; ++k) {
        HeatOutcome h;
        for (int l = 0; l < 3; ++l)
            h.lanes[size_t(l)] = { context.state.heatLane(l + 1, k), QStringLiteral("2.%1").arg(k), "1.0" };
        ASSERT_TRUE(recordHeat(root.root(), root.root().data(GroupResults), h).ok()); // appended
    }
    Result<HeatResults> results = readHeatResults(root.root().data(GroupResults));
    ASSERT_TRUE(results.ok());
    EXPECT_EQ(results->records.size(), 3u + 6u);
    // Heat 20 raced again replaces its own record (the day keeps it at
    // position 6, after the three heats and heats 17 to 19), not heat 17's.
    HeatOutcome again20;
    for (int l = 0; l < 3; ++l)
        again20.lanes[size_t(l)] = { context.state.heatLane(l + 1, 20), QStringLiteral("3.00"), "1.0" };
    ASSERT_TRUE(recordHeat(root.root(), root.root().data(GroupResults), again20, nullptr, 6).ok());
    results = readHeatResults(root.root().data(GroupResults));
    EXPECT_EQ(results->records[3].times[0], QStringLiteral("2.17"));
    EXPECT_EQ(results->records[6].times[0], QStringLiteral("3.00"));
}

TEST_F(FrozenSchedule, AWithdrawnRacerKeepsHisRecordedHeatsRunsNoMoreAndTakesNoPlace)
{
    race(3);
    const QList<QByteArray> before = heatLines();
    const QByteArray resultsBefore = root.read(GroupResults);
    // ANN raced heat 1; BOB is in heat 1 too.
    ASSERT_TRUE(before[0].startsWith("\"ANN - 1\""));

    Registry seven = eightRacers();
    seven.erase(seven.begin());
    const QStringList said = save(seven);
    EXPECT_TRUE(
        said.join(u' ').contains(QStringLiteral("ANN - 1 was withdrawn from Groups 1-4 after racing")))
        << said.join(u'\n').toStdString();

    const QList<QByteArray> after = heatLines();
    ASSERT_EQ(after.size(), before.size());
    for (int k = 0; k < before.size(); ++k) {
        if (k < 3 || !before[k].contains("ANN - 1")) {
            EXPECT_EQ(after[k], before[k]) << k + 1; // recorded, or without him
        } else {
            EXPECT_FALSE(after[k].contains("ANN")) << k + 1;
            QByteArray emptied = before[k];
            emptied.replace("\"ANN - 1\"", "\"\"");
            EXPECT_EQ(
                after[k].left(after[k].lastIndexOf('"') + 1), emptied.left(emptied.lastIndexOf('"') + 1));
        }
    }
    EXPECT_EQ(root.read(GroupResults), resultsBefore);
    EXPECT_TRUE(root.read(Late).startsWith("Groups 1-4\twithdrawn\tANN - 1\t"));
    EXPECT_EQ(withdrawnEntrants(root.root(), QStringLiteral("Groups 1-4")), QSet<QString> { "ANN - 1" });

    // His recorded heats are known: no word of results that match nobody, and no score for him.
    const AggregateOutcome scores = aggregateGroupResults(context);
    EXPECT_TRUE(scores.computed);
    EXPECT_FALSE(scores.problems.join(u' ').contains(QStringLiteral("ANN")))
        << scores.problems.join(u'\n').toStdString();
    EXPECT_FALSE(scores.racerResults[0].contains(QStringLiteral("ANN")));
    EXPECT_FALSE(root.read(QStringLiteral("Groups1-4/Grp14Info.dat")).contains("ANN"));
}

TEST_F(FrozenSchedule, AWithdrawnRacerEnteredAgainGetsBackHisLanesAndMakesUpTheHeatsRacedWithoutHim)
{
    race(3);
    const QByteArray heatsBefore = root.read(GroupHeats);
    const QByteArray sheetBefore = root.read(GroupSheet);
    Registry seven = eightRacers();
    seven.erase(seven.begin());

    // Withdrawn and entered again before another heat: his heats are as drawn, the files as before.
    save(seven);
    QStringList said = save(eightRacers());
    EXPECT_TRUE(said.join(u' ').contains(QStringLiteral(
        "ANN - 1 is entered in Groups 1-4 again after being withdrawn, and takes a place again: he races")))
        << said.join(u'\n').toStdString();
    EXPECT_EQ(root.read(GroupHeats), heatsBefore);
    EXPECT_EQ(root.read(GroupSheet), sheetBefore);
    EXPECT_TRUE(withdrawnEntrants(root.root(), QStringLiteral("Groups 1-4")).isEmpty());

    // Withdrawn again, and his next heat raced without him: that lane is made up at the end.
    save(seven);
    loadHeatList(root.root().data(GroupHeats), context.state);
    const QList<QByteArray> drawn = heatsBefore.split('\n');
    int missedHeat = 4;
    while (!drawn[missedHeat - 1].contains("ANN - 1"))
        ++missedHeat;
    const int missedLane = drawn[missedHeat - 1].indexOf("ANN - 1") == 1 ? 1
        : drawn[missedHeat - 1].split(',')[1].contains("ANN")            ? 2
                                                                         : 3;
    HeatOutcome h;
    for (int l = 0; l < 3; ++l)
        h.lanes[size_t(l)]
            = { context.state.heatLane(l + 1, missedHeat), QStringLiteral("2.40"), QStringLiteral("100.0") };
    ASSERT_TRUE(recordHeat(root.root(), root.root().data(GroupResults), h).ok());
    said = save(eightRacers());
    EXPECT_TRUE(said.join(u' ').contains(QStringLiteral(
        "the heat raced while he was withdrawn made up at the end (heat 17), in the lanes he missed")))
        << said.join(u'\n').toStdString();
    const QList<QByteArray> after = heatLines();
    for (int k = 0; k < 16; ++k) {
        if (k + 1 == missedHeat)
            EXPECT_FALSE(after[k].contains("ANN")); // raced without him
        else
            EXPECT_EQ(after[k], drawn[k]) << k + 1;
    }
    const QList<QByteArray> makeUp = after[16].split(',');
    EXPECT_TRUE(makeUp[missedLane - 1].contains("ANN - 1")) << after[16].toStdString();
    EXPECT_EQ(after[16].count("ANN"), 1);
    EXPECT_TRUE(withdrawnEntrants(root.root(), QStringLiteral("Groups 1-4")).isEmpty());
}

TEST_F(FrozenSchedule, AHeatFileLostWhileHeatsAreRecordedIsDrawnAgainWithAWord)
{
    race(1);
    const QByteArray drawn = root.read(GroupHeats);
    root.write(GroupHeats, QByteArray());
    Result<SetupView> view = LoadRegistry(root.root(), registryPath(root.root()), Stamp);
    ASSERT_TRUE(view.ok());
    EXPECT_TRUE(view->problems.join(u' ').contains(QStringLiteral("held no heats although Groups 1-4 has "
                                                                  "recorded heats")))
        << view->problems.join(u'\n').toStdString();
    EXPECT_EQ(root.read(GroupHeats), drawn);
    EXPECT_EQ(root.read(Late), QByteArray("<missing>"));
}

TEST_F(FrozenSchedule, ARedrawArchivesAndClearsTheResultsThenDrawsAsAFreshDay)
{
    race(3);
    const QByteArray results = root.read(GroupResults);
    // The day stood in the overall final, with the Open Class half raced.
    DayStand stand;
    stand.underWay = true;
    stand.stage = DayStage::OverallFinal;
    stand.heatCount = 1;
    stand.heats = { { "ANN - 1", "BOB - 2", "CAL - 3" } };
    stand.record.of(ResultsList::Groups14) = heatsUpTo(3);
    stand.record.of(ResultsList::OverallFinal) = heatsUpTo(1);
    stand.record.of(ResultsList::OpenClass) = heatsUpTo(4);
    ASSERT_TRUE(writeDayStand(root.root(), stand));
    Registry nine = eightRacers();
    nine.push_back({ QStringLiteral("IVY"), QStringLiteral("9"), 1 });
    save(nine);

    const QDateTime when(QDate(2007, 1, 21), QTime(13, 45, 2));
    Result<Redrawn> redrawn = redrawProgramme(root.root(), groupProgramme(), when, Stamp);
    ASSERT_TRUE(redrawn.ok()) << redrawn.error().text().toStdString();
    EXPECT_EQ(
        redrawn->archive, root.root().data(QStringLiteral("RaceResults/Grp14Results_012107_134502.old")));
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/Grp14Results_012107_134502.old")), results);
    EXPECT_EQ(root.read(GroupResults), QByteArray());
    EXPECT_EQ(root.read(Late), QByteArray());
    EXPECT_EQ(redrawn->heats, 18);
    // The state file no longer offers the old final: nothing is under way,
    // and only the Open Class keeps its record.
    const Result<DayStand> after = readDayStand(root.root());
    ASSERT_TRUE(after.ok());
    DayStand forgotten;
    forgotten.record.of(ResultsList::OpenClass) = heatsUpTo(4);
    EXPECT_EQ(*after, forgotten);

    // The same files as a day that had the nine racers from the start.
    test::TestRoot fresh;
    ASSERT_TRUE(SaveRegistry(fresh.root(), registryPath(fresh.root()), nine, Stamp).ok());
    EXPECT_EQ(root.read(GroupHeats), fresh.read(GroupHeats));
    EXPECT_EQ(root.read(GroupSheet), fresh.read(GroupSheet));
}

namespace {

// A whole Groups 1-4 programme raced through the recording step: each racer's
// time in a heat follows from his name and lane, so two days race alike. A
// racer in lateRacer is entered after heat lateAfter.
QByteArray raceTheDay(test::TestRoot &root, const RegistryEntry *lateRacer, int lateAfter)
{
    DayWork context;
    context.root = root.root();
    EXPECT_TRUE(writeEmptyGroups(context.root, EmptyGroups { true, true, true, false }));
    Registry registry = eightRacers();
    EXPECT_TRUE(SaveRegistry(root.root(), registryPath(root.root()), registry, Stamp).ok());
    for (int k = 1;; ++k) {
        if (lateRacer && k == lateAfter + 1) {
            registry.push_back(*lateRacer);
            EXPECT_TRUE(SaveRegistry(root.root(), registryPath(root.root()), registry, Stamp).ok());
        }
        const HeatListLoad load = loadHeatList(root.root().data(GroupHeats), context.state);
        if (k > load.count)
            break;
        context.state.HeatCount = load.count;
        context.state.CurrentHeat = k;
        std::array<QString, 3> lanes;
        for (int l = 0; l < 3; ++l)
            lanes[size_t(l)] = context.state.heatLane(l + 1, k);
        HeatOutcome h;
        for (int l = 0; l < 3; ++l) {
            const int hundredths = 200 + int(qHash(lanes[size_t(l)]) % 80) + 7 * l;
            h.lanes[size_t(l)] = { lanes[size_t(l)], QString::number(hundredths / 100.0, 'f', 2), "100.0" };
        }
        RecordOrder order = heatsUpTo(k - 1); // raced straight through
        EXPECT_TRUE(completeRegularHeat(context, h, order).problems.isEmpty()) << k;
    }
    return root.read(GroupResults);
}

} // namespace

TEST_F(FrozenSchedule, ADayWithALateRacerHasTheRecordsAndScoresOfTheDayWithoutHimAndHisSixHeatsAtTheEnd)
{
    test::TestRoot without;
    const QByteArray plain = raceTheDay(without, nullptr, 0);
    const RegistryEntry ivy { QStringLiteral("IVY"), QStringLiteral("9"), 1 };
    test::TestRoot with;
    const QByteArray late = raceTheDay(with, &ivy, 3);

    // The same sixteen records in the same order, then his six.
    EXPECT_TRUE(late.startsWith(plain));
    EXPECT_EQ(late.mid(plain.size()).count("\r\n"), 6);
    EXPECT_EQ(late.mid(plain.size()).count("IVY - 9"), 6);
    // Everybody else's scores are those of the day without him; he has his own.
    const QByteArray plainScores = without.read(QStringLiteral("Groups1-4/Grp14Info.dat"));
    const QByteArray lateScores = with.read(QStringLiteral("Groups1-4/Grp14Info.dat"));
    for (const QByteArray &line : plainScores.split('\n')) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(lateScores.contains(line)) << line.toStdString();
        }
    }
    EXPECT_TRUE(lateScores.contains("\"IVY - 9\""));
}

// Heats from..to of the heat file raced, each lane's time from its heat and lane alone.
void raceHeats(DayWork &context, int from, int to)
{
    for (int k = from; k <= to; ++k) {
        const HeatListLoad load = loadHeatList(context.root.data(GroupHeats), context.state);
        context.state.HeatCount = load.count;
        context.state.CurrentHeat = k;
        HeatOutcome h;
        for (int l = 0; l < 3; ++l)
            h.lanes[size_t(l)] = { context.state.heatLane(l + 1, k),
                QString::number((200 + (37 * k + 13 * l) % 80) / 100.0, 'f', 2), "100.0" };
        RecordOrder order = heatsUpTo(k - 1); // raced straight through
        EXPECT_TRUE(completeRegularHeat(context, h, order).problems.isEmpty()) << k;
    }
}

TEST_F(FrozenSchedule, ARacerRenamedMidProgrammeEndsWithTheScoresOfADayRacedUnderHisNewNameFromTheStart)
{
    test::TestRoot fresh;
    DayWork freshDay = context;
    freshDay.root = fresh.root();
    Registry renamed = eightRacers();
    renamed[0].name = QStringLiteral("ANNA");
    renamed[0].carNumber = QStringLiteral("11");
    ASSERT_TRUE(SaveRegistry(fresh.root(), registryPath(fresh.root()), renamed, Stamp).ok());
    raceHeats(freshDay, 1, 16);

    raceHeats(context, 1, 3);
    RegistryEditor editor(root.root());
    editor.setStamp(Stamp);
    editor.load();
    ASSERT_TRUE(editor.pick(QStringLiteral("ANN")).found);
    editor.chooseGroup(1);
    const auto rename = editor.racedRename(QStringLiteral("Anna"), QStringLiteral("11"));
    ASSERT_TRUE(rename.has_value());
    EXPECT_EQ(rename->from, QStringLiteral("ANN - 1"));
    EXPECT_EQ(rename->to, QStringLiteral("ANNA - 11"));
    const EditOutcome outcome = editor.replace(
        QStringLiteral("Anna"), QStringLiteral("11"), QDateTime(QDate(2007, 1, 21), QTime(13, 50)));
    EXPECT_TRUE(outcome.notice.join(u' ').contains(QStringLiteral("ANN - 1 is now ANNA - 11 in the heats of "
                                                                  "Groups 1-4")))
        << outcome.notice.join(u'\n').toStdString();
    raceHeats(context, 4, 16);

    for (const QString &file :
        { GroupHeats, GroupSheet, GroupResults, QStringLiteral("Groups1-4/Grp14Info.dat") })
        EXPECT_EQ(root.read(file), fresh.read(file)) << file.toStdString();
    EXPECT_FALSE(root.exists(Late)) << root.read(Late).toStdString();
    // Renamed once the day is over: his score keeps its figures under the new name.
    QByteArray scores = root.read(QStringLiteral("Groups1-4/Grp14Info.dat"));
    ASSERT_TRUE(scores.contains("\"ANNA - 11\""));
    editor.replace(
        QStringLiteral("Annabel"), QStringLiteral("11"), QDateTime(QDate(2007, 1, 21), QTime(14, 0)));
    scores.replace("\"ANNA - 11\"", "\"ANNABEL - 11\"");
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), scores);

    // The files as they were before the first rename are kept.
    EXPECT_TRUE(
        root.read(QStringLiteral("RaceResults/Grp_RaceEvent_012107_135000.old")).contains("\"ANN - 1\""));
    EXPECT_TRUE(root.exists(QStringLiteral("RaceResults/Grp_EventPrint_012107_135000.old")));
    EXPECT_TRUE(
        root.read(QStringLiteral("RaceResults/Grp14Results_012107_135000.old")).contains("\"ANN - 1\""));
}

TEST(LateChanges, ADamagedFileIsNamedWithItsLineAndKnowsNobody)
{
    test::TestRoot root;
    root.write(QStringLiteral("system/latechanges.txt"),
        "Groups 1-4\twithdrawn\tANN - 1\t4\nGroups 1-4\tgone\tBOB - 2\t0\n");
    Result<QList<LateChange>> read = readLateChanges(root.root());
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error().text().contains(QStringLiteral("line 2"))) << read.error().text().toStdString();
    EXPECT_TRUE(withdrawnEntrants(root.root(), QStringLiteral("Groups 1-4")).isEmpty());
}

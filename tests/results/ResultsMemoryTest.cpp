// The day's results in memory: read once, written through, read again (and
// named) only when someone else changed a file; the views draw from it; and
// one racer's day from it.

#include "DayFixture.h"

#include "event/registry/Entrant.h"
#include "event/report/ProvisionalStandings.h"
#include "event/report/RacerDayView.h"
#include "event/scoring/ResultsMemory.h"
#include "files/AtomicFile.h"
#include "files/ChangedFile.h"
#include "files/OwnWrites.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QString GroupResults = QStringLiteral("Groups1-4/Grp14Results.dat");

HeatOutcome heatOf(
    const char *l1, const char *l2, const char *l3, const char *t1, const char *t2, const char *t3)
{
    HeatOutcome h;
    h.lanes[0] = { QString::fromLatin1(l1), QString::fromLatin1(t1), QStringLiteral("200.0") };
    h.lanes[1] = { QString::fromLatin1(l2), QString::fromLatin1(t2), QStringLiteral("200.0") };
    h.lanes[2] = { QString::fromLatin1(l3), QString::fromLatin1(t3), QStringLiteral("200.0") };
    return h;
}

// Written the way a text editor saving in place does: same file, new bytes.
void editInPlace(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString handEditWords(const TestRoot &root, const QString &relative)
{
    return QDir::toNativeSeparators(root.root().data(relative))
        + QStringLiteral(": was changed outside Heatboard; its heats were read again");
}

} // namespace

TEST(ResultsMemory, AHeatIsWrittenThroughAndNothingIsReadBackButAHandEditIsReadAndNamed)
{
    TestRoot root;
    root.write(GroupResults, "\"A - 1\",\"B - 2\",\"C - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    ResultsMemory memory(root.root());
    QStringList told;
    QObject::connect(&memory, &ResultsMemory::handEdited, [&](const QString &w) { told << w; });
    HeldResults &held = memory.held(ResultsFile::Groups);
    ASSERT_TRUE(memory.heats(ResultsFile::Groups));
    EXPECT_EQ((*memory.heats(ResultsFile::Groups))->records.size(), size_t(1));

    // Recorded: appended to the file and to memory, the file's stamp kept as ours.
    QStringList notices;
    ASSERT_TRUE(held.record(heatOf("B - 2", "C - 3", "A - 1", "2.40", "2.55", "2.65"), -1, &notices));
    EXPECT_EQ(root.read(GroupResults),
        "\"A - 1\",\"B - 2\",\"C - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"
        "\"B - 2\",\"C - 3\",\"A - 1\",\"2.40\",\"2.55\",\"2.65\"\r\n");
    EXPECT_TRUE(leftByOwnWrite(held.path(), fileStamp(held.path())));
    EXPECT_EQ(memory.refreshAll(), QStringList());
    EXPECT_EQ(held.times().of(QStringLiteral("A - 1")), (std::vector<double> { 2.50, 2.65 }));

    // Raced again in place of the first record.
    ASSERT_TRUE(held.record(heatOf("A - 1", "B - 2", "C - 3", "2.51", "2.60", "2.70"), 0, &notices));
    EXPECT_EQ(held.times().of(QStringLiteral("A - 1")), (std::vector<double> { 2.51, 2.65 }));
    EXPECT_EQ(notices, QStringList());

    // A time put right by hand at once, at the same size: read again and named, once.
    editInPlace(held.path(),
        "\"A - 1\",\"B - 2\",\"C - 3\",\"2.52\",\"2.60\",\"2.70\"\r\n"
        "\"B - 2\",\"C - 3\",\"A - 1\",\"2.40\",\"2.55\",\"2.65\"\r\n");
    EXPECT_EQ(memory.refreshAll(), QStringList { handEditWords(root, GroupResults) });
    EXPECT_EQ(told, QStringList { handEditWords(root, GroupResults) });
    EXPECT_EQ(held.times().of(QStringLiteral("A - 1")), (std::vector<double> { 2.52, 2.65 }));
    EXPECT_EQ(memory.refreshAll(), QStringList());

    // Our own rewrite by another step (a merge, a redraw) is read again without a word.
    ASSERT_TRUE(writeFileAtomic(held.path(), QByteArray()));
    EXPECT_EQ(memory.refreshAll(), QStringList());
    EXPECT_TRUE((*memory.heats(ResultsFile::Groups))->records.empty());

    // Removed by hand.
    ASSERT_TRUE(QFile::remove(held.path()));
    EXPECT_EQ(memory.refreshAll(),
        QStringList { QDir::toNativeSeparators(held.path())
            + QStringLiteral(": was removed outside Heatboard; it now holds no heats") });
}

// A sheet Heatboard wrote is compared in memory; one changed by anybody else
// (at the same size, in the same moment) is still seen and written again.
TEST(OwnWrites, AnUnchangedSheetIsLeftAndOneChangedByHandIsWrittenAgain)
{
    TestRoot root;
    const QString path = root.root().data(QStringLiteral("OpenClass/OC_Stand.dat"));
    ASSERT_TRUE(writeFileIfChanged(path, "sheet 1\r\n"));
    const FileStamp written = fileStamp(path);
    ASSERT_TRUE(writeFileIfChanged(path, "sheet 1\r\n"));
    EXPECT_EQ(fileStamp(path), written);
    editInPlace(path, "sheet 2\r\n");
    ASSERT_TRUE(writeFileIfChanged(path, "sheet 1\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Stand.dat")), "sheet 1\r\n");
}

// The standings a view shows name a hand edit of the results until a heat is
// recorded in that file again, and equal the standings read afresh from the files.
TEST(ResultsMemory, TheStandingsComeFromMemoryAndNameAHandEditUntilTheNextHeat)
{
    TestRoot root;
    copyRacedDay(root);
    DayWork context = racedDayContext(root);
    const Standings before = computeStandings(context, true);
    EXPECT_TRUE(before.problems.isEmpty()) << before.problems.join(u'\n').toStdString();

    // Heat 1's first lane a tenth slower, by hand.
    QByteArray bytes = root.read(GroupResults);
    bytes.replace("\"2.22\",\"2.65\",\"3.10\"", "\"2.32\",\"2.65\",\"3.10\"");
    editInPlace(root.root().data(GroupResults), bytes);
    const Standings edited = computeStandings(context, true);
    ASSERT_FALSE(edited.problems.isEmpty());
    EXPECT_EQ(edited.problems.front(), handEditWords(root, GroupResults));
    EXPECT_EQ(computeStandings(context, true).problems.front(), handEditWords(root, GroupResults));

    // As a program started afresh on these files places them.
    DayWork fresh = racedDayContext(root);
    const Standings cold = computeStandings(fresh, true);
    ASSERT_EQ(cold.groups.size(), edited.groups.size());
    for (size_t g = 0; g < cold.groups.size(); ++g)
        EXPECT_EQ(cold.groups[g].places, edited.groups[g].places) << cold.groups[g].title.toStdString();
    EXPECT_EQ(cold.groupAwards, edited.groupAwards);

    // A heat recorded in the file makes it Heatboard's again.
    ASSERT_TRUE(resultsMemory(context)
                    .held(ResultsFile::Groups)
                    .record(heatOf("AMY - 11", "CARL - 31", "OLA - 35", "2.22", "2.65", "3.10"), 0, nullptr));
    EXPECT_TRUE(computeStandings(context, true).problems.isEmpty());
}

// A racer's day halfway through Groups 1-4: the heats he raced, with lane and
// time, and those he is still to race; it follows a heat recorded in memory.
TEST(RacerDay, HisHeatsRacedAndToRaceComeFromTheResultsInMemory)
{
    TestRoot root;
    copyRacedDay(root);
    // Fifteen heats of the day raced, nothing after them; no state file, so the file's order holds.
    QByteArrayList lines = root.read(GroupResults).split('\n');
    root.write(GroupResults, lines.mid(0, 15).join('\n') + '\n');
    for (const char *f : { "Groups1-4/GrpTiesResults.dat", "OverAll/Grp_Overall.dat",
             "OverAll/Grp_Overall_Races.dat", "OverAll/Grp_Overall_Results.dat" })
        root.write(QString::fromLatin1(f), QByteArray());
    ASSERT_TRUE(QFile::remove(root.root().data(QStringLiteral("system/raceday.state"))));
    DayWork context = racedDayContext(root);
    const Entrant amy { QStringLiteral("AMY"), QStringLiteral("11") };

    struct Raced {
        int heat;
        int lane;
        const char *time;
    };
    auto expectDay = [&](std::vector<Raced> raced, std::vector<int> toRace, std::vector<int> toRaceLanes) {
        const std::optional<RacerDayView> view = racerDayView(context, amy, false);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->group, QStringLiteral("Cubs"));
        ASSERT_EQ(view->raced.size(), raced.size());
        for (size_t i = 0; i < raced.size(); ++i) {
            EXPECT_EQ(view->raced[i].programme, QStringLiteral("Groups 1-4"));
            EXPECT_EQ(view->raced[i].heat, raced[i].heat);
            EXPECT_EQ(view->raced[i].lane, raced[i].lane);
            EXPECT_EQ(view->raced[i].time, QString::fromLatin1(raced[i].time));
        }
        std::vector<RacerDayView::HeatToRace> want;
        for (size_t i = 0; i < toRace.size(); ++i)
            want.push_back({ QStringLiteral("Groups 1-4"), toRace[i], toRaceLanes[i] });
        EXPECT_EQ(view->toRace, want);
        EXPECT_EQ(view->score, QString()); // six heats give a score
        EXPECT_EQ(view->place, 0);
    };
    expectDay({ { 1, 1, "2.22" }, { 2, 3, "2.51" }, { 14, 2, "2.80" } }, { 16, 19, 28 }, { 1, 3, 2 });
    if (HasFailure())
        return;

    // Heat 16 recorded (written through): he has raced it, two are left.
    ASSERT_TRUE(resultsMemory(context)
                    .held(ResultsFile::Groups)
                    .record(heatOf("AMY - 11", "DOT - 41", "MAX - 24", "2.43", "2.69", "2.20"), -1, nullptr));
    expectDay(
        { { 1, 1, "2.22" }, { 2, 3, "2.51" }, { 14, 2, "2.80" }, { 16, 1, "2.43" } }, { 19, 28 }, { 3, 2 });

    EXPECT_FALSE(racerDayView(context, Entrant { QStringLiteral("NOBODY"), QStringLiteral("1") }, false));
}

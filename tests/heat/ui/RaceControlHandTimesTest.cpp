// "Enter Times...": a heat entered by hand is recorded as the same heat raced
// at the same times would be, and the journal says it was entered by hand.

#include "support/ConsoleFixture.h"

#include "event/core/ResultsJournal.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "ui/ControlNames.h"

#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;
namespace ht = hb::names::handTimes;

namespace {

const std::vector<Heat3> Heats { { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" },
    { "GUS - 7", "HAL - 8", "none" } };

class HandTimes : public ::testing::Test {
protected:
    static RaceControlWindow *openOn(ConsoleFixture &f)
    {
        f.writeRegistry(3, 3);
        f.writeGroupHeats(Heats);
        RaceControlWindow *w = f.open();
        click(w, names::console::loadGroups);
        return w;
    }
    QDialog *dialog(RaceControlWindow *w) { return child<QDialog>(w, ht::dialog); }
    // Opens the dialog on the console's heat and types a time (or "no finish": nullptr) a lane.
    void enter(RaceControlWindow *w, const std::array<const char *, 3> &times)
    {
        click(w, names::console::enterTimes);
        ASSERT_TRUE(dialog(w)->isVisible());
        for (size_t i = 0; i < 3; ++i) {
            if (!child<QLineEdit>(w, ht::time[i])->isEnabled())
                continue;
            if (times[i])
                child<QLineEdit>(w, ht::time[i])->setText(QString::fromLatin1(times[i]));
            else
                child<QCheckBox>(w, ht::noFinish[i])->setChecked(true);
        }
    }
    static QMap<QString, QByteArray> filesBut(const ConsoleFixture &f, const QStringList &left)
    {
        QMap<QString, QByteArray> tree = f.dataTree();
        for (const QString &l : left)
            tree.remove(l);
        return tree;
    }

    ConsoleFixture raced;
    ConsoleFixture byHand;
};

} // namespace

TEST_F(HandTimes, AHeatEnteredByHandGivesTheFilesOfTheSameHeatRacedAtTheSameTimes)
{
    RaceControlWindow *r = openOn(raced);
    raced.startHeat();
    raced.report('2', 2460);
    raced.report('1', 2530);
    raced.tick(9990); // lane 3 never comes home
    raced.report('*', 10000);
    ASSERT_TRUE(child<QWidget>(r, names::question::panel)->isVisible()); // one car without a finish
    click(r, names::question::choice1); // "Record"
    ASSERT_TRUE(raced.fire(names::console::regularHeatDone));
    EXPECT_EQ(raced.context.racingDay().state().CurrentHeat, 2);

    RaceControlWindow *h = openOn(byHand);
    const QMap<QString, QByteArray> before = byHand.dataTree();
    // Cancel changes nothing.
    enter(h,
        { r->heat().laneTime(1).toLatin1().constData(), r->heat().laneTime(2).toLatin1().constData(),
            nullptr });
    click(h, ht::cancel);
    EXPECT_FALSE(dialog(h)->isVisible());
    EXPECT_EQ(byHand.dataTree(), before);

    enter(h, { "2.53", "2.46", nullptr });
    EXPECT_EQ(r->heat().laneTime(1), QStringLiteral("2.53"));
    EXPECT_EQ(r->heat().laneTime(2), QStringLiteral("2.46"));
    EXPECT_EQ(textOf(h, ht::racer[0]), QStringLiteral("ANN - 1"));
    click(h, ht::ok);
    EXPECT_FALSE(dialog(h)->isVisible());
    EXPECT_EQ(byHand.context.racingDay().state().CurrentHeat, 2);

    const QString journal = QStringLiteral("RaceResults/heatjournal.txt");
    const QStringList logs { journal, QStringLiteral("system/raceday.log") };
    EXPECT_EQ(filesBut(byHand, logs), filesBut(raced, logs));
    Result<QList<JournalEntry>> entries = readJournal(byHand.root.root());
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries->size(), 1);
    const JournalEntry &e = entries->first();
    EXPECT_EQ(e.note, QStringLiteral("entered by hand"));
    EXPECT_EQ(e.source, QStringLiteral("hand"));
    EXPECT_EQ(e.programme, QStringLiteral("Groups 1-4"));
    EXPECT_EQ(e.heat, 1);
    EXPECT_EQ(e.stamp, byHand.clock.now());
    EXPECT_EQ(e.lanes[0].place, 2);
    EXPECT_EQ(e.lanes[1].place, 1);
    EXPECT_FALSE(e.lanes[2].finished);
}

TEST_F(HandTimes, TimesAreCheckedAndARecordedHeatIsCorrectedInPlace)
{
    RaceControlWindow *h = openOn(byHand);
    enter(h, { "2.5", "abc", "2.70" });
    EXPECT_FALSE(child<QPushButton>(h, ht::ok)->isEnabled());
    EXPECT_TRUE(textOf(h, ht::note).contains(QStringLiteral("Lane 2: \"abc\" is not a time")))
        << textOf(h, ht::note).toStdString();
    for (const char *bad : { "0", "9.99", "12.5", "2.555", "-1" }) {
        child<QLineEdit>(h, ht::time[1])->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(child<QPushButton>(h, ht::ok)->isEnabled()) << bad;
    }
    child<QLineEdit>(h, ht::time[1])->setText(QStringLiteral("2.60"));
    EXPECT_TRUE(child<QPushButton>(h, ht::ok)->isEnabled());
    click(h, ht::ok);
    const QByteArray first = byHand.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
    EXPECT_EQ(first, QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"));

    // Back to heat 1, as for racing it again: its times put right replace its record.
    click(h, names::console::next);
    click(h, names::console::previous);
    click(h, names::console::previous);
    ASSERT_EQ(byHand.context.racingDay().state().CurrentHeat, 1);
    enter(h, { "2.40", "2.60", "2.70" });
    click(h, ht::ok);
    EXPECT_EQ(byHand.root.read(QStringLiteral("Groups1-4/Grp14Results.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.40\",\"2.60\",\"2.70\"\r\n"));
}

TEST_F(HandTimes, OnceTheOverallFinalHasARecordedHeatOnlyItsOwnHeatsCanBeCorrected)
{
    RaceControlWindow *h = openOn(byHand);
    byHand.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"),
        "\"ANN - 1\",\"DEE - 4\",\"GUS - 7\",2.50,2.60,2.70\r\n");
    const QMap<QString, QByteArray> before = byHand.dataTree();
    click(h, names::console::enterTimes);
    EXPECT_FALSE(dialog(h)->isVisible());
    EXPECT_TRUE(textOf(h, names::console::status).contains(QStringLiteral("only the final's own heats")))
        << textOf(h, names::console::status).toStdString();
    EXPECT_EQ(byHand.dataTree(), before);
}

namespace {

// The racing day's files before its tie-breaker and final heats were counted,
// Race Control open on Groups 1-4.
RaceControlWindow *openAfterTheStandings(ConsoleFixture &f)
{
    const QString from = fixturePath(QStringLiteral("day/end"));
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        f.root.write(path.mid(from.size() + 1), file.readAll());
    }
    // Before the tie-breakers: the day's state file (of the day's end, its
    // tie-breakers merged) is not there yet.
    QFile::remove(f.root.root().data(QStringLiteral("system/raceday.state")));
    f.root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"), QByteArray());
    f.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"), QByteArray());
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    return w;
}

} // namespace

TEST(HandTimesAfterTheStandings, ShowHowThePlacesMoveBeforeAnythingIsSaved)
{
    ConsoleFixture f;
    RaceControlWindow *w = openAfterTheStandings(f);
    ASSERT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    ASSERT_EQ(f.context.racingDay().state().heatLane(1, 1), QStringLiteral("AMY - 11"));
    const QMap<QString, QByteArray> before = f.dataTree();

    // A recorded heat opens with the times it was recorded with, to be put right.
    click(w, names::console::enterTimes);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(child<QLineEdit>(w, ht::time[i])->text(), (std::array { "2.22", "2.65", "3.10" })[i]) << i;
    click(w, ht::cancel);

    // AMY's car never finished heat 1 after all.
    auto enterHeatOne = [&] {
        click(w, names::console::enterTimes);
        child<QCheckBox>(w, ht::noFinish[0])->setChecked(true);
        child<QLineEdit>(w, ht::time[1])->setText(QStringLiteral("2.65"));
        child<QLineEdit>(w, ht::time[2])->setText(QStringLiteral("3.10"));
        click(w, ht::ok);
    };
    {
        BoxAnswer no(QStringLiteral("No"));
        enterHeatOne();
        EXPECT_TRUE(no.text().contains(QStringLiteral("1st Place: ELI - 12 (was AMY - 11)")))
            << no.text().toStdString();
    }
    EXPECT_EQ(f.dataTree(), before);

    {
        BoxAnswer yes(QStringLiteral("Yes"));
        enterHeatOne();
    }
    EXPECT_TRUE(f.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"))
                    .startsWith("\"AMY - 11\",\"CARL - 31\",\"OLA - 35\",\"9.99\",\"2.65\",\"3.10\"\r\n"));
    const QByteArray standings = f.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"));
    EXPECT_TRUE(standings.contains("1st Place: ELI - 12")) << standings.toStdString();

    // BO's car never finished heat 2: he drops out of the overall final's entrants.
    while (f.context.racingDay().state().CurrentHeat < 2)
        click(w, names::console::next);
    while (f.context.racingDay().state().CurrentHeat > 2)
        click(w, names::console::previous);
    ASSERT_EQ(f.context.racingDay().state().heatLane(1, 2), QStringLiteral("BO - 21"));
    const QMap<QString, QByteArray> beforeHeatTwo = f.dataTree();
    click(w, names::console::enterTimes);
    child<QCheckBox>(w, ht::noFinish[0])->setChecked(true);
    child<QLineEdit>(w, ht::time[1])->setText(QStringLiteral("2.80"));
    child<QLineEdit>(w, ht::time[2])->setText(QStringLiteral("2.51"));
    BoxAnswer no(QStringLiteral("No"));
    click(w, ht::ok);
    for (const char *said : { "Overall final: JAY - 23 now races in it",
             "Overall final: BO - 21 no longer races in it", "set the overall final up again with OverAll" })
        EXPECT_TRUE(no.text().contains(QString::fromLatin1(said))) << no.text().toStdString();
    EXPECT_EQ(f.dataTree(), beforeHeatTwo);
}

// A recorded heat's lane raced again after the standings were worked out: the
// real question box shows how the places move, No saves nothing and keeps the
// lanes to race again, Yes records the merged heat.
TEST(RerunLanesAfterTheStandings, TheQuestionBoxShowsWhatChangesBeforeAnythingIsSaved)
{
    ConsoleFixture f;
    RaceControlWindow *w = openAfterTheStandings(f);
    ASSERT_EQ(f.context.racingDay().state().heatLane(1, 1), QStringLiteral("AMY - 11"));
    const QMap<QString, QByteArray> before = f.dataTree();
    click(w, names::console::rerunLanes);
    click(w, names::question::lane1);
    click(w, names::question::raceLanes);
    // AMY's lane again, slower than her 2.22.
    auto raceLaneOne = [&] {
        f.startHeat();
        f.report('1', 3400);
        f.tick(3410);
        f.report('*', 3500);
        EXPECT_TRUE(f.fire(names::console::regularHeatDone));
        while (f.fire(names::console::standingsPass)) { }
    };
    {
        BoxAnswer no(QStringLiteral("No"));
        raceLaneOne();
        EXPECT_EQ(no.title(), QStringLiteral("RE-RUN LANES"));
        EXPECT_TRUE(no.text().contains(QStringLiteral("Record the re-run heat?"))) << no.text().toStdString();
        EXPECT_TRUE(no.text().contains(QStringLiteral("(was AMY - 11)"))) << no.text().toStdString();
        EXPECT_NE(no.defaultButton(), QStringLiteral("Yes"));
    }
    for (const char *file :
        { "Groups1-4/Grp14Results.dat", "Groups1-4/Grp14Stand.dat", "RaceResults/raceresults.dat" })
        EXPECT_EQ(f.root.read(QString::fromLatin1(file)), before.value(QString::fromLatin1(file))) << file;
    EXPECT_TRUE(
        textOf(w, names::console::status).startsWith(QStringLiteral("The re-run heat was not recorded")));
    {
        BoxAnswer yes(QStringLiteral("Yes"));
        raceLaneOne();
    }
    EXPECT_TRUE(f.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"))
                    .startsWith("\"AMY - 11\",\"CARL - 31\",\"OLA - 35\",\"3.40\",\"2.65\",\"3.10\"\r\n"));
    EXPECT_NE(f.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")),
        before.value(QStringLiteral("Groups1-4/Grp14Stand.dat")));
    EXPECT_FALSE(f.root.exists(QStringLiteral("system/rerun.state")));
}

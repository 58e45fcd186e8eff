#include "support/ConsoleFixture.h"

#include "support/GuiHelpers.h"
#include "ui/ControlNames.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace hb;
using namespace hb::test;

namespace {

// Five places per group for two groups: enough for an overall final of six heats.
QByteArray standTie()
{
    QByteArray b;
    for (int i = 1; i <= 10; ++i)
        b += "\"RACER " + QByteArray::number(i) + " - " + QByteArray::number(i) + "\",\"2.500\"\r\n";
    return b;
}

// A Groups 1-4 programme of 14 heats.
std::vector<Heat3> groupHeats()
{
    std::vector<Heat3> heats;
    for (int k = 1; k <= 14; ++k)
        heats.push_back({ QStringLiteral("A%1 - 1").arg(k), QStringLiteral("B%1 - 2").arg(k),
            k == 14 ? QStringLiteral("none") : QStringLiteral("C%1 - 3").arg(k) });
    return heats;
}

// The programme with every heat recorded, as OverAll needs it.
void writeCompleteProgramme(ConsoleFixture &f)
{
    f.writeGroupHeats(groupHeats());
    f.writeGroupResults(groupHeats());
}

TEST(RaceControlSteps, OverAllSetsUpTheFinalOnTheConsole)
{
    ConsoleFixture f;
    writeCompleteProgramme(f);
    f.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), standTie());
    f.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"), "");
    RaceControlWindow *w = f.open();
    click(w, names::console::overAll);
    EXPECT_EQ(textOf(w, names::console::programme), QStringLiteral("OVERALL RACING"))
        << w->problemText().toStdString();
    EXPECT_EQ(child<QLabel>(w, names::console::programme)->palette().color(QPalette::WindowText),
        QColor(0, 192, 0));
    EXPECT_EQ(f.context.racingDay().state().stage, DayStage::OverallFinal);
    EXPECT_EQ(textOf(w, names::console::totalHeats), QStringLiteral("6"));
    EXPECT_EQ(textOf(w, names::console::currentHeat), QStringLiteral("1"));
    EXPECT_EQ(textOf(w, names::console::laneRacer[0]), f.context.racingDay().state().heatLane(1, 1));
    EXPECT_FALSE(textOf(w, names::console::laneRacer[0]).isEmpty());
    EXPECT_EQ(textOf(w, names::console::nextLaneRacer[0]), f.context.racingDay().state().heatLane(1, 2));
    EXPECT_TRUE(child<QWidget>(w, names::console::startRace)->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, names::console::next)->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, names::console::loadGroups)->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, names::console::loadOpenClass)->isEnabled());
    EXPECT_EQ(
        textOf(w, names::console::status), QStringLiteral("Ready to Race - Click on START RACE button..."));

    f.startHeat();
    f.report('1', 2500);
    f.report('2', 2600);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    EXPECT_TRUE(w->timerEnabled(names::console::overallHeatDone));
    ASSERT_TRUE(f.fire(names::console::overallHeatDone));
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
    EXPECT_EQ(textOf(w, names::console::currentHeat), QStringLiteral("2"));
}

TEST(RaceControlSteps, OverAllPressedTwiceRunsItsStepOnce)
{
    ConsoleFixture f;
    writeCompleteProgramme(f);
    f.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), standTie());
    f.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"),
        "\"X - 1\",\"Y - 2\",\"Z - 3\",\"3.00\",\"3.10\",\"3.20\"\r\n");
    RaceControlWindow *w = f.open();
    auto *overAll = child<QPushButton>(w, names::console::overAll);
    const auto finalsSetUp
        = [&] { return f.root.read(QStringLiteral("RaceResults/raceresults.dat")).count("OVERALL RACING"); };

    // A nervous double click: the second press finds the button off.
    QTest::mouseClick(overAll, Qt::LeftButton);
    QTest::mouseClick(overAll, Qt::LeftButton);
    EXPECT_EQ(finalsSetUp(), 1);
    EXPECT_EQ(textOf(w, names::console::programme), QStringLiteral("OVERALL RACING"));
    EXPECT_FALSE(overAll->isEnabled());

    // A moment later OverAll is back, and a press of its own runs the step again.
    ASSERT_TRUE(f.fire(names::console::buttonHold));
    EXPECT_TRUE(overAll->isEnabled());
    EXPECT_TRUE(child<QWidget>(w, names::console::reCalc)->isEnabled());
    QTest::mouseClick(overAll, Qt::LeftButton);
    EXPECT_EQ(finalsSetUp(), 2);
}

TEST(RaceControlSteps, OverAllWithoutStandingsSaysWhy)
{
    ConsoleFixture f;
    writeCompleteProgramme(f);
    RaceControlWindow *w = f.open();
    click(w, names::console::overAll);
    EXPECT_FALSE(w->problemText().isEmpty());
    EXPECT_NE(f.context.racingDay().state().stage, DayStage::OverallFinal);
    EXPECT_TRUE(child<QWidget>(w, names::console::loadGroups)->isEnabled());
}

// OverAll before the Groups 1-4 programme is complete: the final cannot be set
// up yet, the console says so, and not a file changes.
struct EarlyOverAll {
    const char *name;
    int raced; // heats of the 14 with a record; -1: no heat schedule, -2: a damaged one
    int standTieRecords; // 10: two groups, 5: one
    const char *says;
};

void PrintTo(const EarlyOverAll &c, std::ostream *os)
{
    *os << c.name;
}

class OverAllTooEarly : public ::testing::TestWithParam<EarlyOverAll> { };

TEST_P(OverAllTooEarly, SaysSoAndChangesNothing)
{
    const EarlyOverAll &c = GetParam();
    ConsoleFixture f;
    if (c.raced == -2)
        f.root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"), "\"A - 1\",\"B - 2\"\r\n");
    if (c.raced >= 0) {
        const std::vector<Heat3> heats = groupHeats();
        f.writeGroupHeats(heats);
        f.writeGroupResults({ heats.begin(), heats.begin() + c.raced });
    }
    QByteArray stand = standTie();
    f.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), stand.left(stand.indexOf("RACER 6") - 1));
    if (c.standTieRecords == 10)
        f.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), stand);
    f.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"),
        "\"X - 1\",\"Y - 2\",\"Z - 3\",\"3.00\",\"3.10\",\"3.20\"\r\n");
    RaceControlWindow *w = f.open();
    const auto before = f.dataTree();
    click(w, names::console::overAll);
    EXPECT_TRUE(textOf(w, names::console::status).contains(QString::fromLatin1(c.says)))
        << textOf(w, names::console::status).toStdString();
    EXPECT_TRUE(textOf(w, names::console::status).contains(QStringLiteral("Nothing was changed.")));
    EXPECT_NE(f.context.racingDay().state().stage, DayStage::OverallFinal);
    EXPECT_EQ(textOf(w, names::console::programme), QString());
    EXPECT_TRUE(child<QWidget>(w, names::console::loadGroups)->isEnabled());
    EXPECT_EQ(f.dataTree(), before);
}

INSTANTIATE_TEST_SUITE_P(Programme, OverAllTooEarly,
    ::testing::Values(EarlyOverAll { "TwoOfFourteenRaced", 2, 10, "2 of its 14 heats have been raced" },
        EarlyOverAll { "TwoOfFourteenOneGroup", 2, 5, "2 of its 14 heats have been raced" },
        EarlyOverAll { "ThirteenOfFourteenRaced", 13, 10, "13 of its 14 heats have been raced" },
        EarlyOverAll { "NoneRaced", 0, 10, "0 of its 14 heats have been raced" },
        EarlyOverAll { "NoSchedule", -1, 10, "that programme has no heats" },
        EarlyOverAll { "DamagedSchedule", -2, 10, "Grp_RaceEvent.dat" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RaceControlSteps, ReCalcAndOverAllWaitForTheHeatOnTheTrack)
{
    ConsoleFixture f;
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "A - 1", "B - 2", "C - 3" }, { "D - 4", "E - 5", "F - 6" } });
    f.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), standTie());
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    f.startHeat();
    click(w, names::console::overAll);
    EXPECT_NE(f.context.racingDay().state().stage, DayStage::OverallFinal);
    EXPECT_TRUE(textOf(w, names::console::status).contains(QStringLiteral("waits")))
        << textOf(w, names::console::status).toStdString();
    click(w, names::console::reCalc);
    EXPECT_TRUE(textOf(w, names::console::status).contains(QStringLiteral("waits")));
    EXPECT_TRUE(w->heat().raceRunning());
}

TEST(RaceControlSteps, ReCalcRunsTheGroupRecalculation)
{
    ConsoleFixture f;
    f.writeRegistry(3, 4);
    f.buildRosters();
    f.root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        "\"RACER 1 - 1\",\"RACER 2 - 2\",\"RACER 3 - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    RaceControlWindow *w = f.open();
    click(w, names::console::reCalc);
    EXPECT_TRUE(f.root.exists(QStringLiteral("Groups1-4/Grp14Stand.dat")))
        << w->problemText().toStdString() << textOf(w, names::console::status).toStdString();
}

TEST(RaceControlSteps, AResultThatMatchesNobodyIsNamedOnTheConsole)
{
    ConsoleFixture f;
    f.writeRegistry(3, 4);
    f.buildRosters();
    // Edited by hand: lane 2 names a racer on no roster.
    f.root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        "\"RACER 1 - 1\",\"ZED - 99\",\"RACER 3 - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    RaceControlWindow *w = f.open();
    click(w, names::console::reCalc);
    EXPECT_TRUE(
        textOf(w, names::console::problems)
            .contains(QStringLiteral("Grp14Results.dat: line 1, \"ZED - 99\",2.60 (lane 2), names nobody "
                                     "in the rosters of Groups 1 and 2; that time counts in no score")))
        << textOf(w, names::console::problems).toStdString();
    EXPECT_TRUE(child<QLabel>(w, names::console::problems)->isVisible());

    // Put right by hand, the record is scored and the words go; the edit itself is named.
    f.root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        "\"RACER 1 - 1\",\"RACER 2 - 2\",\"RACER 3 - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    ASSERT_TRUE(w->fireTimer(names::console::buttonHold)); // ReCalc is held a moment after a press
    click(w, names::console::reCalc);
    EXPECT_EQ(w->problemText(),
        QDir::toNativeSeparators(f.root.root().data(QStringLiteral("Groups1-4/Grp14Results.dat")))
            + QStringLiteral(": was changed outside Heatboard; its heats were read again"));
}

TEST(RaceControlSteps, TheStandingsPassRunsAfterTheLastHeat)
{
    ConsoleFixture f;
    f.writeRegistry(3, 4);
    f.buildRosters();
    f.writeGroupHeats({ { "RACER 1 - 1", "RACER 2 - 2", "RACER 3 - 3" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    f.startHeat();
    f.report('1', 2500);
    f.report('2', 2600);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(textOf(w, names::console::status), QStringLiteral("RACING COMPLETE..."));
    ASSERT_TRUE(f.fire(names::console::standingsPass));
    EXPECT_FALSE(w->timerEnabled(names::console::standingsPass));
    EXPECT_TRUE(f.root.exists(QStringLiteral("Groups1-4/Grp14Stand.dat")))
        << w->problemText().toStdString() << textOf(w, names::console::status).toStdString();
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
}

} // namespace

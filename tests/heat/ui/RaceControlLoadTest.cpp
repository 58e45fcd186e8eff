#include "event/registry/RosterCheck.h"
#include "event/scoring/ResultsLog.h"
#include "files/Formats.h"
#include "files/Version.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QString Ready = QStringLiteral("Ready to Race - Click on START RACE button...");

bool enabled(QWidget *w, const char *name)
{
    auto *c = w->findChild<QWidget *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c && c->isEnabled();
}

TEST(RaceControlLoad, HasEveryControlUnderItsName)
{
    ConsoleFixture f;
    RaceControlWindow *w = f.open();
    EXPECT_EQ(w->objectName(), names::console::window);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Slopecar Derby Race Control ") + versionText());

    const struct {
        const char *name;
        const char *caption;
    } buttons[] = { { "CMDgrp14", "GROUPS 1-4" }, { "CMD_OpenClass", "OPEN CLASS" }, { "CMDPrev", "<" },
        { "CMDNext", ">" }, { "CMDSRACE", "START RACE" }, { "CMDCancel", "CANCEL" },
        { "cmdTest1", "End RACE1" }, { "cmdTest2", "End RACE2" }, { "cmdTest3", "End RACE3" },
        { "CMDTest4", "RACE OVER" }, { "CMDExit", "Exit" }, { "CMDGrpRecalc", "ReCalc" },
        { "CMD_OverAll", "OverAll" } };
    for (const auto &b : buttons)
        EXPECT_EQ(textOf(w, QString::fromLatin1(b.name)), QString::fromLatin1(b.caption)) << b.name;
    EXPECT_EQ(child<QPushButton>(w, "CMDPrev")->toolTip(), QStringLiteral("Get Previous Names"));
    EXPECT_EQ(child<QPushButton>(w, "CMDNext")->toolTip(), QStringLiteral("Get Next Names"));
    EXPECT_EQ(child<QPushButton>(w, "CMDSRACE")->toolTip(), QStringLiteral("Start the Race"));
    EXPECT_EQ(child<QPushButton>(w, "cmdTest2")->toolTip(), QStringLiteral("End the Race in Lane 2"));
    EXPECT_EQ(child<QPushButton>(w, "CMDTest4")->toolTip(), QStringLiteral("Race is Over"));
    EXPECT_EQ(
        child<QPushButton>(w, "CMDGrpRecalc")->toolTip(), QStringLiteral("ONLY USE if program crashes!"));
    EXPECT_EQ(
        child<QPushButton>(w, "CMD_OverAll")->toolTip(), QStringLiteral("ONLY USE if program crashes!"));

    const struct {
        const char *name;
        const char *accessible;
    } boxes[]
        = { { "Text4_21", "Total heats" }, { "Text4_22", "Current heat" }, { "Text2_1", "Lane 1 racer" },
              { "Text2_2", "Lane 2 racer" }, { "Text2_3", "Lane 3 racer" }, { "Text5_1", "Lane 1 time" },
              { "Text5_2", "Lane 2 time" }, { "Text5_3", "Lane 3 time" }, { "Text3_1", "Lane 1 speed" },
              { "Text3_2", "Lane 2 speed" }, { "Text3_3", "Lane 3 speed" }, { "Text7", "Next lane 1 racer" },
              { "Text8", "Next lane 2 racer" }, { "Text9", "Next lane 3 racer" } };
    for (const auto &b : boxes)
        EXPECT_EQ(child<QLineEdit>(w, QString::fromLatin1(b.name))->accessibleName(),
            QString::fromLatin1(b.accessible));
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(child<QPlainTextEdit>(w, QStringLiteral("Text1_%1").arg(i)), nullptr);
    EXPECT_EQ(child<QLabel>(w, "Label6")->accessibleDescription(), QStringLiteral("Status"));
    EXPECT_EQ(child<QLabel>(w, "Label2")->accessibleDescription(), QStringLiteral("Programme"));
    EXPECT_EQ(child<QLabel>(w, "Label2")->accessibleName(), QString()); // the text is the name
    EXPECT_EQ(textOf(w, "Label13"), QStringLiteral(" - - - FINISH TIMES - - -"));
    EXPECT_EQ(textOf(w, "Label16"), QStringLiteral("Total"));
    EXPECT_EQ(textOf(w, "Label17"), QStringLiteral("Current"));
    EXPECT_EQ(textOf(w, "Frame2"), QStringLiteral("Race Controls"));
    EXPECT_EQ(textOf(w, "Frame6"), QStringLiteral("Next To Race"));
    EXPECT_EQ(textOf(w, "Frame7"), QStringLiteral("Race Simulator"));
    EXPECT_EQ(textOf(w, "Label23"), QStringLiteral("S I M U L A T E    M O D E    A C T I V A T E D"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(textOf(w, QStringLiteral("LanePanel%1").arg(n)), QStringLiteral("Lane #%1").arg(n));
    for (const char *l : { "Label9", "Label10", "Label11" })
        EXPECT_FALSE(child<QLabel>(w, QString::fromLatin1(l))->isVisible()) << l;

    // Colours of the lane boxes.
    EXPECT_EQ(child<QLineEdit>(w, "Text2_1")->palette().color(QPalette::Text), QColor(Qt::yellow));
    EXPECT_EQ(child<QLineEdit>(w, "Text2_1")->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(child<QLineEdit>(w, "Text5_2")->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(child<QLineEdit>(w, "Text3_3")->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(child<QLabel>(w, "Label10")->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(child<QLabel>(w, "Label6")->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Lamps: round, dark grey when unlit, in two housings, top to bottom.
    for (const char *s : { "Shape1", "Shape2", "Shape3", "Shape8", "Shape7", "Shape6" })
        EXPECT_EQ(child<Lamp>(w, QString::fromLatin1(s))->color(), QColor(40, 40, 40)) << s;
    EXPECT_EQ(child<Lamp>(w, "Shape1")->parentWidget()->objectName(), names::console::leftLights);
    EXPECT_EQ(child<Lamp>(w, "Shape6")->parentWidget()->objectName(), names::console::rightLights);
    EXPECT_LT(child<Lamp>(w, "Shape1")->y(), child<Lamp>(w, "Shape2")->y());
    EXPECT_LT(child<Lamp>(w, "Shape2")->y(), child<Lamp>(w, "Shape3")->y());

    for (const char *d : { "OLE1_RaceResults", "OLE3_G14Results", "G14Stand", "OLE5_G14OverTimes",
             "OLE4_G14_Overall", "OLE6_OC_Results", "OLE7_OC_Stand" })
        EXPECT_NE(w->findChild<QWidget *>(QString::fromLatin1(d)), nullptr) << d;
    EXPECT_NE(w->findChild<QGroupBox *>(names::soundFrame::frame), nullptr);
}

TEST(RaceControlLoad, LanesRunFromRightToLeft)
{
    ConsoleFixture f;
    RaceControlWindow *w = f.open();
    w->resize(1200, 900);
    QCoreApplication::processEvents();
    for (const char *row : { "Text2_%1", "Text5_%1", "Text3_%1" }) {
        auto x = [&](int n) {
            QWidget *c = child<QWidget>(w, QString::fromLatin1(row).arg(n));
            return c->mapTo(w, QPoint(0, 0)).x();
        };
        EXPECT_GT(x(1), x(2)) << row;
        EXPECT_GT(x(2), x(3)) << row;
    }
    auto nx = [&](const char *name) {
        return child<QWidget>(w, QString::fromLatin1(name))->mapTo(w, QPoint()).x();
    };
    EXPECT_GT(nx("Text7"), nx("Text8"));
    EXPECT_GT(nx("Text8"), nx("Text9"));
}

TEST(RaceControlLoad, TimersAreNamedAndTheRaceClockTimersArePrecise)
{
    ConsoleFixture f;
    RaceControlWindow *w = f.open();
    const struct {
        const char *name;
        int interval;
        bool precise;
    } timers[] = { { "Timer1", 500, true }, { "Timer2", 10, true }, { "Timer3", 400, false },
        { "Timer4", 10, false }, { "Timer5", 10, false }, { "Timer7", 10, false }, { "Timer8", 10, false },
        { "Timer9", 10000, true }, { "Timer10", 10, false } };
    for (const auto &t : timers) {
        auto *timer = w->findChild<QTimer *>(QString::fromLatin1(t.name));
        ASSERT_NE(timer, nullptr) << t.name;
        EXPECT_EQ(timer->interval(), t.interval) << t.name;
        if (t.precise) {
            EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << t.name;
        }
        if (QLatin1String(t.name) != QLatin1String("Timer10")) {
            EXPECT_FALSE(timer->isActive()) << t.name;
        }
    }
    EXPECT_FALSE(w->fireTimer(names::console::regularHeatDone)); // not enabled: nothing runs
}

TEST(RaceControlLoad, StartsWithOnlyTheProgrammeButtons)
{
    ConsoleFixture f;
    RaceControlWindow *w = f.open();
    EXPECT_TRUE(enabled(w, "CMDgrp14"));
    EXPECT_TRUE(enabled(w, "CMD_OpenClass"));
    for (const char *b : { "CMDSRACE", "CMDCancel", "CMDPrev", "CMDNext" })
        EXPECT_FALSE(enabled(w, b)) << b;
}

TEST(RaceControlLoad, SimulateModeOnAndOff)
{
    {
        ConsoleFixture f(1);
        RaceControlWindow *w = f.open();
        EXPECT_TRUE(child<QWidget>(w, "Frame7")->isVisible());
        EXPECT_TRUE(child<QWidget>(w, "Frame7")->isEnabled());
        EXPECT_TRUE(child<QWidget>(w, "Label23")->isVisible());
        EXPECT_TRUE(w->timerEnabled(names::console::simulatorTick));
        EXPECT_FALSE(f.link->reads());
    }
    {
        ConsoleFixture f(2);
        RaceControlWindow *w = f.open();
        EXPECT_FALSE(child<QWidget>(w, "Frame7")->isVisible());
        EXPECT_FALSE(child<QWidget>(w, "Frame7")->isEnabled());
        EXPECT_FALSE(child<QWidget>(w, "Label23")->isVisible());
        EXPECT_FALSE(w->timerEnabled(names::console::simulatorTick));
        EXPECT_TRUE(f.link->reads());
    }
}

TEST(RaceControlLoad, NoOpenClassRacerKeepsOpenClassDisabled)
{
    ConsoleFixture f;
    f.root.write(QStringLiteral("SetUp/NoGroup25.dat"), "0,1,1,1\r\n");
    f.writeRegistry(3);
    f.writeGroupHeats({ { "A - 1", "B - 2", "C - 3" } });
    RaceControlWindow *w = f.open();
    EXPECT_FALSE(enabled(w, "CMD_OpenClass"));
    click(w, names::console::loadGroups);
    EXPECT_EQ(textOf(w, "Label2"), QStringLiteral("Groups 1-4"));
}

TEST(RaceControlLoad, OpeningAgainStartsTheModeAfresh)
{
    // The Open Class raced to its end in one opening; the next opening starts
    // in Groups 1-4 with nothing of that programme left (the rule itself is
    // tested on the model).
    ConsoleFixture f;
    f.writeOpenClassHeats({ { "OWEN - 7", "PAT - 8", "QUIN - 9" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    f.startHeat();
    f.report('1', 2500);
    f.report('2', 2600);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    const DayState &s = f.context.racingDay().state();
    ASSERT_EQ(programmeOf(s.stage), Programme::OpenClass);
    ASSERT_NE(s.stage, DayStage::OpenClassHeats);

    click(w, names::console::exitButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = f.open();
    EXPECT_EQ(s.stage, DayStage::GroupHeats);
    EXPECT_FALSE(s.archivePending);
    EXPECT_EQ(s.tieBreaker, TieBreaker {});
    EXPECT_EQ(s.overallFinal, OverallFinalState {});
    EXPECT_TRUE(enabled(w, "CMDgrp14"));
    EXPECT_TRUE(enabled(w, "CMD_OpenClass"));
}

TEST(RaceControlLoad, SettingsFromTheFileAndDesignValuesForABadOne)
{
    {
        ConsoleFixture f;
        f.root.write(QStringLiteral("system/RaceControlSetup.ini"), "a,b,20,c,1,d,1,e,2,f,300\r\n");
        RaceControlWindow *w = f.open();
        EXPECT_EQ(w->findChild<QTimer *>(names::console::raceClock)->interval(), 20);
        EXPECT_EQ(w->findChild<QTimer *>(names::console::startLights)->interval(), 300);
        EXPECT_TRUE(w->problemText().isEmpty());
    }
    {
        ConsoleFixture f;
        f.root.write(QStringLiteral("system/RaceControlSetup.ini"), "a,b,0,c,1,d,1,e,1,f,300\r\n");
        RaceControlWindow *w = f.open();
        EXPECT_EQ(w->findChild<QTimer *>(names::console::raceClock)->interval(), 10);
        EXPECT_EQ(w->findChild<QTimer *>(names::console::startLights)->interval(), 500);
        EXPECT_TRUE(w->problemText().contains(QStringLiteral("RaceControlSetup.ini")))
            << w->problemText().toStdString();
        EXPECT_TRUE(child<QLabel>(w, "LabelProblems")->isVisible());
    }
}

TEST(RaceControlLoad, MissingFlagsFileIsShownInPlainWords)
{
    ConsoleFixture f;
    QFile::remove(f.root.root().data(QStringLiteral("SetUp/NoGroup25.dat")));
    RaceControlWindow *w = f.open();
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("NoGroup25.dat")));
    EXPECT_TRUE(enabled(w, "CMD_OpenClass"));
}

TEST(RaceControlProgramme, GroupsLoadsTheListAndWritesTheSectionHeader)
{
    ConsoleFixture f;
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FLO - 6" } });
    f.root.write(QStringLiteral("RaceResults/raceresults.dat"), "before\r\n");
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    EXPECT_EQ(textOf(w, "Label2"), QStringLiteral("Groups 1-4"));
    EXPECT_FALSE(enabled(w, "CMDgrp14"));
    EXPECT_FALSE(enabled(w, "CMD_OpenClass"));
    EXPECT_TRUE(enabled(w, "CMDSRACE"));
    EXPECT_TRUE(enabled(w, "CMDNext"));
    EXPECT_EQ(textOf(w, "Text4_21"), QStringLiteral("2"));
    EXPECT_EQ(textOf(w, "Text4_22"), QStringLiteral("1"));
    EXPECT_EQ(textOf(w, "Text2_1"), QStringLiteral("ANN - 1"));
    EXPECT_EQ(textOf(w, "Text2_3"), QStringLiteral("CY - 3"));
    EXPECT_EQ(textOf(w, "Text7"), QStringLiteral("DEE - 4"));
    EXPECT_EQ(textOf(w, "Text9"), QStringLiteral("FLO - 6"));
    EXPECT_EQ(textOf(w, "Label6"), Ready);
    EXPECT_EQ(programmeOf(f.context.racingDay().state().stage), Programme::Groups14);
    EXPECT_EQ(f.context.racingDay().state().HeatCount, 2);
    EXPECT_EQ(f.root.read(QStringLiteral("RaceResults/raceresults.dat")),
        "before\r\n"
            + composeSectionHeader(QStringLiteral("-- Groups 1-4 Racing Results --   "), f.clock.now()));
}

TEST(RaceControlProgramme, OpenClassSetsItsModeAndHeader)
{
    ConsoleFixture f;
    f.writeOpenClassHeats({ { "OWEN - 7", "PAT - 8", "QUIN - 9" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    EXPECT_EQ(textOf(w, "Label2"), QStringLiteral("Open Class"));
    EXPECT_EQ(programmeOf(f.context.racingDay().state().stage), Programme::OpenClass);
    EXPECT_FALSE(regularHeatsDone(f.context.racingDay().state().stage));
    EXPECT_NE(f.context.racingDay().state().stage, DayStage::OverallFinal);
    EXPECT_TRUE(f.root.read(QStringLiteral("RaceResults/raceresults.dat"))
                    .startsWith("\r\n-- OPEN CLASS Racing Results --   "));
    // One heat: nothing to race next.
    EXPECT_EQ(textOf(w, "Text7"), QString());
}

TEST(RaceControlProgramme, GroupsIsRefusedWhileTheRosterCheckFails)
{
    ConsoleFixture f;
    f.writeRegistry(3, 0, 3); // Group 2 skipped
    f.writeGroupHeats({ { "A - 1", "B - 2", "C - 3" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    EXPECT_EQ(textOf(w, "Label6"), rosterWarningNote());
    EXPECT_EQ(textOf(w, "Label2"), QString());
    EXPECT_TRUE(enabled(w, "CMDgrp14"));
    EXPECT_FALSE(enabled(w, "CMDSRACE"));
    EXPECT_EQ(f.root.read(QStringLiteral("RaceResults/raceresults.dat")), QByteArray());
    EXPECT_EQ(f.context.racingDay().state().HeatCount, 0);
}

TEST(RaceControlProgramme, AnEmptyHeatListCannotBeRaced)
{
    ConsoleFixture f;
    f.writeRegistry(3);
    f.writeGroupHeats({});
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    EXPECT_FALSE(enabled(w, "CMDSRACE"));
    EXPECT_FALSE(enabled(w, "CMDNext"));
    EXPECT_EQ(textOf(w, "Text4_21"), QStringLiteral("0"));
    EXPECT_EQ(textOf(w, "Label6"),
        QStringLiteral("Groups 1-4 needs at least 7 racers to draw its heats: 3 are entered"));
    EXPECT_EQ(f.root.read(QStringLiteral("RaceResults/raceresults.dat")), QByteArray());
}

TEST(RaceControlProgramme, AProgrammeTooSmallToRaceSaysWhyAndKeepsBothButtons)
{
    ConsoleFixture f;
    // Seven racers in Groups 1-4, six in the Open Class.
    QByteArray registry;
    for (int i = 1; i <= 13; ++i)
        registry += QStringLiteral("\"RACER %1\",\"%1\",%2\r\n").arg(i).arg(i <= 7 ? 1 : 5).toLatin1();
    f.root.write(QStringLiteral("system/patrol_info.dat"), registry);
    f.writeGroupHeats({ { "RACER 1 - 1", "RACER 2 - 2", "RACER 3 - 3" } });
    f.writeOpenClassHeats({});
    RaceControlWindow *w = f.open();
    ASSERT_TRUE(enabled(w, "CMD_OpenClass"));
    click(w, names::console::loadOpenClass);
    EXPECT_EQ(textOf(w, "Label6"),
        QStringLiteral("The Open Class needs at least 7 racers to draw its heats: 6 are entered"));
    EXPECT_FALSE(enabled(w, "CMDSRACE"));
    EXPECT_TRUE(enabled(w, "CMD_OpenClass"));
    // The buttons keep working: Groups 1-4 loads and races.
    click(w, names::console::loadGroups);
    EXPECT_EQ(f.context.racingDay().state().HeatCount, 1) << textOf(w, "Label6").toStdString();
    EXPECT_TRUE(enabled(w, "CMDSRACE"));
}

TEST(RaceControlProgramme, MissingHeatFileIsShownAndGivesNoHeats)
{
    ConsoleFixture f;
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("OC_RaceEvent.dat")));
    EXPECT_FALSE(enabled(w, "CMDSRACE"));
}

TEST(RaceControlBrowsing, TwoHeats)
{
    ConsoleFixture f;
    f.writeOpenClassHeats({ { "A - 1", "B - 2", "C - 3" }, { "D - 4", "E - 5", "F - 6" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    click(w, names::console::next);
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
    EXPECT_EQ(textOf(w, "Text4_22"), QStringLiteral("2"));
    EXPECT_EQ(textOf(w, "Text2_2"), QStringLiteral("E - 5"));
    EXPECT_FALSE(enabled(w, "CMDNext"));
    EXPECT_TRUE(enabled(w, "CMDPrev"));
    for (const char *b : { "Text7", "Text8", "Text9" })
        EXPECT_EQ(textOf(w, b), QString()) << b;
    click(w, names::console::previous);
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    EXPECT_EQ(textOf(w, "Text2_1"), QStringLiteral("A - 1"));
    EXPECT_EQ(textOf(w, "Text8"), QStringLiteral("E - 5"));
    EXPECT_FALSE(enabled(w, "CMDPrev"));
    EXPECT_TRUE(enabled(w, "CMDNext"));
    EXPECT_TRUE(enabled(w, "CMDSRACE"));
    EXPECT_FALSE(enabled(w, "CMDCancel"));
    EXPECT_EQ(textOf(w, "Label6"), Ready);
}

TEST(RaceControlBrowsing, OneHeat)
{
    // An earlier opening's longer list leaves its second heat in the day's list.
    ConsoleFixture f;
    f.writeRegistry(3);
    f.writeGroupHeats({ { "OLD - 1", "OLD - 2", "OLD - 3" }, { "OLD - 4", "OLD - 5", "OLD - 6" } });
    f.writeOpenClassHeats({ { "A - 1", "B - 2", "C - 3" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    ASSERT_EQ(f.context.racingDay().heatCount(), 2);
    click(w, names::console::exitButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = f.open();
    click(w, names::console::loadOpenClass);
    ASSERT_EQ(f.context.racingDay().heatCount(), 1);
    ASSERT_EQ(f.context.racingDay().entrants(2)[0], QStringLiteral("OLD - 4"));
    EXPECT_EQ(textOf(w, "Text7"), QString());
    click(w, names::console::next);
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    EXPECT_FALSE(enabled(w, "CMDNext"));
    EXPECT_TRUE(enabled(w, "CMDPrev"));
    click(w, names::console::previous);
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    EXPECT_FALSE(enabled(w, "CMDPrev"));
    EXPECT_EQ(textOf(w, "Text2_1"), QStringLiteral("A - 1"));
    EXPECT_EQ(textOf(w, "Text7"), QString());
}

TEST(RaceControlBrowsing, AProgrammeOfThreeHundredRacersLoadsEveryHeat)
{
    ConsoleFixture f;
    f.writeRegistry(300);
    f.buildRosters(); // the real schedule: more than 500 heats
    const QByteArray schedule = f.root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"));
    const int heats = int(schedule.count("\r\n"));
    ASSERT_GT(heats, 500);
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    EXPECT_EQ(w->problemText(), QString());
    EXPECT_EQ(textOf(w, "Text4_21"), QString::number(heats));
    for (int k = 1; k < heats; ++k)
        click(w, names::console::next);
    EXPECT_EQ(textOf(w, "Text4_22"), QString::number(heats));
    EXPECT_FALSE(enabled(w, "CMDNext"));
    const QList<QByteArray> last = schedule.trimmed().split('\n').last().split(',');
    EXPECT_EQ(QByteArray('"' + textOf(w, "Text2_1").toLatin1() + '"'), last[0]);

    // The last heat is raced and recorded like any other; the heats passed
    // over are still to race, and the console goes back to the first of them.
    f.startHeat();
    f.report('1', 2500);
    f.report('2', 2600);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(textOf(w, "Label6"),
        QStringLiteral("Heats 1-%1 are not raced yet - Click on START RACE button...").arg(heats - 1));
    EXPECT_EQ(textOf(w, "Text4_22"), QStringLiteral("1"));
    EXPECT_TRUE(f.root.read(QStringLiteral("Groups1-4/Grp14Results.dat")).startsWith(last[0]));
}

TEST(RaceControlExit, ExitAndTheCloseBoxBothLeaveAndClose)
{
    for (bool byExit : { true, false }) {
        ConsoleFixture f;
        RaceControlWindow *w = f.open();
        QPointer<RaceControlWindow> alive(w);
        QSignalSpy left(w, &ChildWindow::left);
        FakeLink *link = f.link;
        link->send("SR");
        if (byExit)
            click(w, names::console::exitButton);
        else
            w->close();
        EXPECT_EQ(left.count(), 1);
        EXPECT_FALSE(link->isOpen()); // closing the window closes its port
        EXPECT_GE(link->closes, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()); // closed for good: the next opening loads afresh
    }
}

} // namespace

// The audience display through the real windows: a programme raced on the
// console shows each state with its words, nothing is cut from 1280x720 to
// 3840x2160, and the display goes to its screen without taking the focus.
// CTest gives the offscreen platform a laptop and those three screens (screens.json).

#include "ui/AudienceDisplay.h"
#include "event/audience/AudienceSettings.h"
#include "event/audience/AudienceView.h"
#include "support/ManualTimerSource.h"
#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/Lamp.h"
#include "ui/ReportTableModel.h"
#include "ui/StandingsWindow.h"

#include "AudienceDay.h"
#include "support/GuiHelpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace hb;
using namespace hb::test;
namespace A = hb::names::audience;

namespace {

class AudienceDisplayOn : public ::testing::TestWithParam<const char *> { };

} // namespace

TEST_P(AudienceDisplayOn, AProgrammeRacedOnTheConsoleShowsEveryState)
{
    AudienceDay day(QString::fromLatin1(GetParam()));
    QScreen *screen = screenNamed(QString::fromLatin1(GetParam()));
    ASSERT_NE(screen, nullptr);

    // The console has the focus; the display goes up on its screen without
    // asking for it (a window that does not accept the focus and asks for it
    // anyway makes Qt warn). The offscreen platform makes every window it shows
    // the active one whatever its flags, so the window manager's side is
    // checked by hand; here the console's own focus stays where it was.
    child<QWidget>(day.console, names::console::loadGroups)->setFocus();
    QWidget *focus = day.console->focusWidget();
    ASSERT_NE(focus, nullptr);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
    day.windows->control().showDisplay();
    AudienceDisplay *d = day.display();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.filter(QStringLiteral("requestActivate")).isEmpty())
        << warnings.join(u'\n').toStdString();
    EXPECT_EQ(d->screen(), screen);
    EXPECT_EQ(d->geometry(), screen->geometry());
    EXPECT_TRUE(d->isFullScreen());
    EXPECT_TRUE(d->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(d->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(d->focusPolicy(), Qt::NoFocus);
    for (const QWidget *w : d->findChildren<QWidget *>())
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    EXPECT_EQ(day.console->focusWidget(), focus);
    EXPECT_EQ(day.shown(A::waiting), QStringLiteral("Racing begins soon"));
    expectNothingCut(d, "waiting");

    // Ready: the programme, heat 1, its racers with Lane 3 on the left, the next two heats.
    click(day.console, names::console::loadGroups);
    const int heats = day.heatCount();
    ASSERT_GT(heats, 3);
    EXPECT_EQ(day.shown(A::programme), QStringLiteral("Groups 1-4"));
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(heats));
    EXPECT_EQ(day.shown(A::waiting), QString());
    const QString lane3 = textOf(day.console, names::console::laneRacer[2]);
    EXPECT_EQ(day.slot(A::laneCaption, 1), QStringLiteral("Lane 3"));
    EXPECT_EQ(day.slot(A::laneCaption, 3), QStringLiteral("Lane 1"));
    EXPECT_EQ(day.slot(A::laneName, 1) + QStringLiteral(" - ") + day.slot(A::laneCar, 1).mid(5), lane3);
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));
    EXPECT_EQ(day.shown(A::deckCaption[1]), QStringLiteral("Next: Heat 3"));
    EXPECT_EQ(day.slot(A::laneTime, 1), QString());
    expectNothingCut(d, "ready");

    // The start lights, then a lane home: its time, place, speed and WINNER.
    click(day.console, names::console::startRace);
    EXPECT_EQ(child<Lamp>(d, A::red)->color(), QColor(255, 0, 0));
    EXPECT_TRUE(child<Lamp>(d, A::red)->isVisible());
    day.f.clock.advanceMs(500);
    day.f.fire(names::console::startLights);
    EXPECT_EQ(child<Lamp>(d, A::yellow)->color(), QColor(255, 255, 0));
    day.f.clock.advanceMs(500);
    day.f.fire(names::console::startLights);
    day.f.greenMs = day.f.clock.monotonicMs();
    EXPECT_EQ(child<Lamp>(d, A::green)->color(), QColor(0, 255, 0));
    day.f.report('1', 2500);
    day.f.tick(2510);
    EXPECT_EQ(day.slot(A::laneTime, 3), textOf(day.console, names::console::laneTime[0]));
    EXPECT_EQ(day.slot(A::lanePlace, 3), QStringLiteral("1st"));
    EXPECT_EQ(day.slot(A::laneWinner, 3), QStringLiteral("WINNER"));
    EXPECT_TRUE(day.slot(A::laneSpeed, 3).endsWith(QStringLiteral(" mph")));
    EXPECT_EQ(day.slot(A::laneTime, 1), QString());
    const QLabel *time = child<QLabel>(d, A::laneTime[2]);
    EXPECT_GE(QFontInfo(time->font()).pixelSize(), d->height() / 10) << "lane times a tenth of the height";
    expectNothingCut(d, "a lane home");
    day.f.report('2', 2600);
    day.f.report('3', 2700);
    day.f.tick(2710);
    day.f.report('*', 2800);
    EXPECT_EQ(day.slot(A::lanePlace, 1), QStringLiteral("3rd"));
    const QString result = day.slot(A::laneTime, 1);
    EXPECT_FALSE(result.isEmpty());
    expectNothingCut(d, "every lane home");

    // Recorded: the result stays up, the next two heats on deck, until the next heat starts.
    ASSERT_TRUE(day.record());
    EXPECT_EQ(day.currentHeat(), 2);
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(heats));
    EXPECT_EQ(day.slot(A::laneTime, 1), result);
    EXPECT_EQ(day.slot(A::laneWinner, 3), QStringLiteral("WINNER"));
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));
    EXPECT_EQ(day.shown(A::deckCaption[1]), QStringLiteral("Next: Heat 3"));
    expectNothingCut(d, "result kept");
    day.f.startHeat();
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 2 of %1").arg(heats));
    EXPECT_EQ(day.slot(A::laneTime, 1), QString());
    EXPECT_EQ(day.slot(A::laneWinner, 3), QString());
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 3"));
    day.f.report('1', 2600);
    day.f.report('2', 2700);
    day.f.report('3', 2800);
    day.f.tick(2810);
    day.f.report('*', 2900);
    ASSERT_TRUE(day.record());

    // Results hidden until the awards: times only.
    auto *hidden = child<QCheckBox>(&day.windows->control(), names::audienceControl::resultsHidden);
    hidden->setChecked(true);
    EXPECT_FALSE(day.slot(A::laneTime, 3).isEmpty());
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(day.slot(A::lanePlace, s), QString());
        EXPECT_EQ(day.slot(A::laneSpeed, s), QString());
        EXPECT_EQ(day.slot(A::laneWinner, s), QString());
    }
    EXPECT_EQ(day.shown(A::corner), QString());
    EXPECT_TRUE(readAudienceSettings(day.f.root.root()).resultsHidden);
    hidden->setChecked(false);
    EXPECT_EQ(day.slot(A::lanePlace, 3), QStringLiteral("1st"));
    // Once a group's racers have all their heats, a corner shows its places so far.
    while (day.shown(A::corner).isEmpty() && day.currentHeat() < heats) {
        day.race(regularTimes());
        ASSERT_TRUE(day.record());
    }
    const QString corner = day.shown(A::corner);
    EXPECT_TRUE(
        corner == QStringLiteral("Tigers (provisional)") || corner == QStringLiteral("Bears (provisional)"))
        << corner.toStdString();
    EXPECT_TRUE(day.shown(A::cornerRow[0]).startsWith(QStringLiteral("1st  ")))
        << day.shown(A::cornerRow[0]).toStdString();
    expectNothingCut(d, "corner");
    // The groups take turns in the corner.
    while (day.shown(A::corner) == corner && day.currentHeat() < heats) {
        day.race(regularTimes());
        ASSERT_TRUE(day.record());
        day.timers.fire(QString::fromLatin1(AudienceView::RotationTimer));
    }
    EXPECT_NE(day.shown(A::corner), corner);
    day.raceToTheEnd(regularTimes());

    // The programme's last heat stays up with its heading; the standings pass
    // sets up a tie-breaker (cars 5 and 6 tie), which shows only as next.
    EXPECT_EQ(day.shown(A::programme), QStringLiteral("Groups 1-4"));
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat %1 of %1").arg(heats));
    EXPECT_FALSE(day.slot(A::laneTime, 1).isEmpty());
    expectNothingCut(d, "the last heat held");
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));
    const QString tieTitle = textOf(day.console, names::console::programme);
    EXPECT_TRUE(tieTitle.contains(QStringLiteral("Tie"))) << tieTitle.toStdString();
    EXPECT_EQ(day.shown(A::programme), QStringLiteral("Groups 1-4"));
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: %1 Heat 1").arg(tieTitle));
    expectNothingCut(d, "a tie-breaker next");

    // START RACE on the tie-breaker ends the hold: its heat on the display.
    day.f.startHeat();
    EXPECT_EQ(day.shown(A::programme), tieTitle);
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(day.heatCount()));
    EXPECT_EQ(day.slot(A::laneTime, 1), QString());
    expectNothingCut(d, "tie-breaker");
}

// A partial re-run is said whole on every screen: the heat in the heading,
// whether each lane races again in its caption.
TEST_P(AudienceDisplayOn, APartialRerunIsSaidWhole)
{
    AudienceDay day(QString::fromLatin1(GetParam()));
    day.windows->control().showDisplay();
    AudienceDisplay *d = day.display();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    click(day.console, names::console::loadGroups);
    // Lane 1 has no finish: the console asks, and lanes 1 and 3 race again.
    day.f.startHeat();
    day.f.report('2', 2400);
    day.f.report('3', 2600);
    day.f.tick(2610);
    day.f.report('*', 2700);
    auto *question = day.console->findChild<QWidget *>(names::question::panel);
    ASSERT_TRUE(question && question->isVisible());
    click(day.console, names::question::choice2);
    click(day.console, names::question::lane1);
    click(day.console, names::question::lane3);
    click(day.console, names::question::raceLanes);
    ASSERT_FALSE(question->isVisible());
    // The heading's third holds the heat; each lane's caption says whether it races again.
    EXPECT_EQ(day.view().state().rerunNote, QStringLiteral("Lanes 1 and 3 re-run; lane 2 kept"));
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(day.heatCount()));
    const QStringList captions { QStringLiteral("Lane 3: re-run"), QStringLiteral("Lane 2: kept"),
        QStringLiteral("Lane 1: re-run") };
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(day.slot(A::laneCaption, s), captions[s - 1]);
        EXPECT_EQ(child<QLabel>(d, A::laneCaption[size_t(s - 1)])->text(), captions[s - 1]) << "whole";
    }
    EXPECT_EQ(child<QLabel>(d, A::heat)->text(), day.shown(A::heat)) << "whole";
    expectNothingCut(d, "a partial re-run");
}

INSTANTIATE_TEST_SUITE_P(Screens, AudienceDisplayOn, ::testing::Values("hd", "fullhd", "uhd"));

// Long names and every lane of every heat filled stay whole on the smallest screen.
TEST(AudienceDisplay, LongNamesStayWholeAndPlain)
{
    AudienceDay day(QStringLiteral("hd"));
    day.windows->control().showDisplay();
    AudienceDisplay *d = day.display();
    AudienceView &view = day.f.context.audience();
    const QString name = QStringLiteral("<b>MAXIMILIANA-KONSTANZE WOLFESCHLEGELSTEIN</b>");
    const AudienceHeat heat { 1,
        { name + QStringLiteral(" - 1234"), name + QStringLiteral(" - 5"), QString() } };
    view.programmeShown(QStringLiteral("Groups 1-4"), 1, 120, { heat, heat, heat });
    EXPECT_EQ(day.slot(A::laneName, 2), name);
    EXPECT_EQ(child<QLabel>(d, A::laneName[1])->textFormat(), Qt::PlainText);
    EXPECT_EQ(day.slot(A::laneName, 1), QStringLiteral("-"));
    expectNothingCut(d, "long names");
}

// On one screen the display is a window of its own that can be moved.
TEST(AudienceDisplay, TheLaneOrderIsASetting)
{
    AudienceDay day(QStringLiteral("hd"));
    day.windows->control().showDisplay();
    click(day.console, names::console::loadGroups);
    auto *order = child<QCheckBox>(&day.windows->control(), names::audienceControl::lane1Left);
    order->setChecked(true);
    EXPECT_EQ(day.slot(A::laneCaption, 1), QStringLiteral("Lane 1"));
    EXPECT_EQ(day.slot(A::laneCaption, 3), QStringLiteral("Lane 3"));
    EXPECT_TRUE(readAudienceSettings(day.f.root.root()).lane1Left);
}

// Every tab's title and cells, and the notes under the tables.
QString shownText(StandingsWindow *s)
{
    QStringList out;
    auto *tabs = child<QTabWidget>(s, names::standings::tabs);
    for (int t = 0; t < s->tabCount(); ++t) {
        out << tabs->tabText(t) + QStringLiteral(": ") + s->model(t).table().title;
        for (const ReportRow &r : s->model(t).table().rows)
            out << r.cells.join(u' ');
    }
    out << child<QLabel>(s, names::standings::notes)->text();
    return out.join(u'\n');
}

// A heat whose times were typed in is named below the standings, with its time.
TEST(StandingsWindow, NamesTheHeatsEnteredByHand)
{
    Standings s;
    JournalEntry e;
    e.stamp = QDateTime(QDate(2026, 12, 19), QTime(14, 2));
    e.programme = QStringLiteral("Groups 1-4");
    e.heat = 5;
    e.source = QStringLiteral("hand");
    e.note = QStringLiteral("entered by hand");
    s.handEntered.append(e);
    const QString text = StandingsWindow::notesText(s);
    EXPECT_TRUE(
        text.contains(QStringLiteral("Heats entered by hand\n  Groups 1-4 heat 5: entered by hand at 14:02")))
        << text.toStdString();
}

// The standings window follows each recorded heat, provisional until the pass.
TEST(StandingsWindow, FollowsTheHeatsAndSaysWhenProvisional)
{
    AudienceDay day(QStringLiteral("hd"));
    click(day.console, names::console::standingsButton);
    StandingsWindow *s = &day.windows->standings();
    ASSERT_TRUE(s->isVisible());
    click(day.console, names::console::loadGroups);
    day.raceToTheEnd(regularTimes());
    const QString text = shownText(s);
    EXPECT_TRUE(text.contains(day.f.context.site.groupNames[0] + QStringLiteral(" (provisional)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RACER 3"))) << text.toStdString();
    EXPECT_TRUE(child<QLabel>(s, names::standings::provisional)->isVisible());
    // The program's own windows print the standings as shown.
    EXPECT_TRUE(child<QWidget>(s, names::standings::print)->isVisible());
    bool printed = false;
    s->setPrintHandler([&](const Report &, QWidget *) { printed = true; });
    click(s, names::standings::print);
    EXPECT_TRUE(printed);
    // The tie-breaker is set up, raced and merged: the places it decided are named.
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));
    day.raceToTheEnd({ { 5, 2450 }, { 6, 2550 } });
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));
    const QString after = shownText(s);
    EXPECT_FALSE(after.contains(day.f.context.site.groupNames[0] + QStringLiteral(" (provisional)")))
        << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("place decided by a tie-breaker"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Overall (provisional)"))) << after.toStdString();
}

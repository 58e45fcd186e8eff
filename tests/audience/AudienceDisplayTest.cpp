// The audience display through the real windows: a programme raced on the
// console shows each state with its words, nothing is cut from 1280x720 to
// 3840x2160, and the display goes to its screen without taking the focus.
// CTest gives the offscreen platform a laptop and those three screens (screens.json).

#include "ui/AudienceDisplay.h"
#include "event/AudienceSettings.h"
#include "event/AudienceView.h"
#include "event/ManualTimerSource.h"
#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/Lamp.h"
#include "ui/ReportTableModel.h"
#include "ui/StandingsWindow.h"

#include "ConsoleFixture.h"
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

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s;
    }
    ADD_FAILURE() << "no screen " << name.toStdString()
                  << ": run through CTest, which gives the offscreen platform tests/audience/screens.json";
    return nullptr;
}

// A racing day on the console with the display open on one screen.
class Day {
public:
    explicit Day(const QString &screen)
    {
        f.writeRegistry(3, 4);
        f.buildRosters();
        f.context.state.setGroupName(1, QStringLiteral("Tigers"));
        f.context.state.setGroupName(2, QStringLiteral("Bears"));
        AudienceSettings settings;
        settings.screen = screen;
        EXPECT_TRUE(writeAudienceSettings(f.root.root(), settings));
        f.context.audience = std::make_shared<AudienceView>(f.context, &timers);
        console = f.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(console));
        windows = &DayWindows::of(f.context);
    }

    // The lane's label text, empty when the label is hidden.
    QString shown(const QString &name) const
    {
        auto *l = child<QLabel>(display(), name);
        return l && l->isVisible() ? l->text() : QString();
    }
    QString slot(const std::array<QLatin1StringView, 3> &names, int slot) const
    {
        return shown(names[size_t(slot - 1)]);
    }
    AudienceDisplay *display() const { return windows->displayIfMade(); }

    // One heat: each racer's car home at his time, then the controller's "*",
    // then the recording step that is due.
    void race(const std::map<int, int> &msByCar)
    {
        f.startHeat();
        std::vector<std::pair<int, char>> reports;
        for (int lane = 1; lane <= 3; ++lane) {
            const QString entrant = textOf(console, names::console::laneRacer[size_t(lane - 1)]);
            const int car = entrant.section(QStringLiteral(" - "), -1).toInt();
            if (car > 0)
                reports.push_back({ msByCar.count(car) ? msByCar.at(car) : 3000, char('0' + lane) });
        }
        std::sort(reports.begin(), reports.end());
        for (const auto &[ms, lane] : reports)
            f.report(lane, ms);
        f.tick(reports.empty() ? 100 : reports.back().first + 10);
        f.report('*', 4000);
    }
    bool record()
    {
        for (const QLatin1StringView t : { names::console::regularHeatDone,
                 names::console::tieBreakerHeatDone, names::console::overallHeatDone }) {
            if (console->timerEnabled(t))
                return f.fire(t);
        }
        return false;
    }
    int heatCount() const { return textOf(console, names::console::totalHeats).toInt(); }
    int currentHeat() const { return textOf(console, names::console::currentHeat).toInt(); }
    // Every heat left of the programme on the console.
    void raceToTheEnd(const std::map<int, int> &msByCar)
    {
        const int heats = heatCount();
        for (int k = currentHeat(); k <= heats; ++k) {
            race(msByCar);
            ASSERT_TRUE(record()) << "heat " << k;
        }
    }

    ConsoleFixture f;
    ManualTimerSource timers;
    RaceControlWindow *console = nullptr;
    DayWindows *windows = nullptr;
};

// Each shown label's text fits its rectangle whole, and the label lies on the display.
void expectNothingCut(const AudienceDisplay *d, const char *state)
{
    SCOPED_TRACE(state);
    for (const QLabel *l : d->labels()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const QSize need
            = QFontMetrics(l->font()).boundingRect(QRect(0, 0, 100000, 100000), 0, l->text()).size();
        EXPECT_LE(need.width(), l->contentsRect().width())
            << l->objectName().toStdString() << ": " << l->text().toStdString();
        EXPECT_LE(need.height(), l->contentsRect().height()) << l->objectName().toStdString();
        EXPECT_TRUE(d->rect().contains(l->geometry())) << l->objectName().toStdString();
    }
}

// Times of the day: car k home at 2.50 + k/50 s; cars 5 and 6 of Group 2 tie.
std::map<int, int> regularTimes()
{
    std::map<int, int> t;
    for (int car = 1; car <= 7; ++car)
        t[car] = 2500 + 20 * car;
    t[6] = t[5];
    return t;
}

class AudienceDisplayOn : public ::testing::TestWithParam<const char *> { };

} // namespace

TEST_P(AudienceDisplayOn, AProgrammeRacedOnTheConsoleShowsEveryState)
{
    Day day(QString::fromLatin1(GetParam()));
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

    // The programme has ended: the groups' standings in turn, provisional until the pass.
    const QString group1 = QStringLiteral("Tigers");
    EXPECT_EQ(day.shown(A::pageTitle), group1 + QStringLiteral(" (provisional)"));
    EXPECT_EQ(day.shown(A::pageCaption), QStringLiteral("Standings 1 of 3"));
    EXPECT_EQ(day.shown(A::rowPlace[0]), QStringLiteral("1st"));
    EXPECT_EQ(day.shown(A::heat), QString());
    expectNothingCut(d, "standings");
    ASSERT_TRUE(day.timers.fire(QString::fromLatin1(AudienceView::RotationTimer)));
    EXPECT_EQ(day.shown(A::pageTitle), QStringLiteral("Bears (provisional)"));
    ASSERT_TRUE(day.timers.fire(QString::fromLatin1(AudienceView::RotationTimer)));
    EXPECT_EQ(day.shown(A::pageTitle), QStringLiteral("Turtle and Rabbit (provisional)"));
    EXPECT_EQ(day.shown(A::rowPlace[0]), QStringLiteral("Turtle"));
    hidden->setChecked(true);
    EXPECT_EQ(day.shown(A::pageTitle), QString());
    EXPECT_EQ(day.shown(A::rowName[0]), QString());
    EXPECT_EQ(day.shown(A::hiddenNote), QStringLiteral("Results at the awards"));
    hidden->setChecked(false);

    // Cars 5 and 6 tie: the pass sets up a tie-breaker, whose name is the title.
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));
    const QString tieTitle = textOf(day.console, names::console::programme);
    EXPECT_TRUE(tieTitle.contains(QStringLiteral("Tie"))) << tieTitle.toStdString();
    EXPECT_EQ(day.shown(A::programme), tieTitle);
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(day.heatCount()));
    expectNothingCut(d, "tie-breaker");
    day.raceToTheEnd({ { 5, 2450 }, { 6, 2550 } });
    // Its results are not yet merged: the standings are provisional again.
    EXPECT_EQ(day.shown(A::pageTitle), group1 + QStringLiteral(" (provisional)"));
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));

    // The overall final, then its standings.
    EXPECT_EQ(day.shown(A::programme), QStringLiteral("OVERALL RACING"));
    expectNothingCut(d, "overall final");
    day.raceToTheEnd(regularTimes());
    EXPECT_EQ(day.shown(A::pageTitle), QStringLiteral("Overall"));
    EXPECT_EQ(day.shown(A::pageCaption), QStringLiteral("Standings"));
    EXPECT_FALSE(day.shown(A::rowName[0]).isEmpty());
    expectNothingCut(d, "overall standings");
}

INSTANTIATE_TEST_SUITE_P(Screens, AudienceDisplayOn, ::testing::Values("hd", "fullhd", "uhd"));

// Long names and every lane of every heat filled stay whole on the smallest screen.
TEST(AudienceDisplay, LongNamesStayWholeAndPlain)
{
    Day day(QStringLiteral("hd"));
    day.windows->control().showDisplay();
    AudienceDisplay *d = day.display();
    AudienceView &view = *day.f.context.audience;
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
    Day day(QStringLiteral("hd"));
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
        out << tabs->tabText(t);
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
    Day day(QStringLiteral("hd"));
    click(day.console, names::console::standingsButton);
    StandingsWindow *s = &day.windows->standings();
    ASSERT_TRUE(s->isVisible());
    click(day.console, names::console::loadGroups);
    day.raceToTheEnd(regularTimes());
    const QString text = shownText(s);
    EXPECT_TRUE(text.contains(day.f.context.state.groupName(1) + QStringLiteral(" (provisional)")))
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
    EXPECT_FALSE(after.contains(day.f.context.state.groupName(1) + QStringLiteral(" (provisional)")))
        << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("place decided by a tie-breaker"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Overall (provisional)"))) << after.toStdString();
}

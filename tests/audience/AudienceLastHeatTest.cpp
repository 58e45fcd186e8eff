// The end of each programme on the audience display, raced through the
// console: the last heat's result stays up until the official asks for the
// standings and it has been up its least time (a timer of the injected timer
// source, fired by hand), then the standings pages turn until the next heat
// starts; what comes next shows only as "Next". And "Next" never lists the heat
// still on the track.

#include "event/TrackDay.h"
#include "event/audience/AudienceSettings.h"
#include "event/audience/AudienceView.h"
#include "event/day/SiteSignals.h"
#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"

#include "AudienceDay.h"
#include "support/GuiHelpers.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;
namespace A = hb::names::audience;

namespace {

const char *const Rotation = AudienceView::RotationTimer;
const char *const LastHeat = AudienceView::LastHeatTimer;

// The last heat of the programme on the console is up, with its heading.
void expectLastHeatHeld(AudienceDay &day, const QString &programme, int heats)
{
    SCOPED_TRACE(programme.toStdString());
    EXPECT_TRUE(day.view().state().lastHeatHeld);
    EXPECT_EQ(day.shown(A::programme), programme);
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat %1 of %1").arg(heats));
    EXPECT_FALSE(day.slot(A::laneTime, 1).isEmpty());
    EXPECT_EQ(day.shown(A::pageTitle), QString());
}

void showStandings(AudienceDay &day)
{
    auto *button = child<QPushButton>(&day.windows->control(), names::audienceControl::showStandings);
    ASSERT_TRUE(button->isEnabled());
    click(&day.windows->control(), names::audienceControl::showStandings);
}

// The pages in turn, each once, and round to the first again.
QStringList pagesInTurn(AudienceDay &day)
{
    QStringList titles { day.shown(A::pageTitle) };
    const int count = day.shown(A::pageCaption).section(u' ', -1).toInt();
    for (int k = 1; k < count; ++k) {
        EXPECT_TRUE(day.fireView(Rotation));
        titles << day.shown(A::pageTitle);
    }
    if (count > 1) {
        EXPECT_TRUE(day.fireView(Rotation));
        EXPECT_EQ(day.shown(A::pageTitle), titles.front()) << "the pages go round";
    }
    expectNothingCut(day.display(), "standings");
    return titles;
}

} // namespace

TEST(AudienceLastHeat, EachProgrammesLastHeatIsHeldThenTheStandingsTurn)
{
    AudienceDay day(QStringLiteral("hd"));
    day.windows->control().showDisplay();
    EXPECT_EQ(day.timers.interval(QString::fromLatin1(LastHeat)), 20000);
    EXPECT_EQ(day.timers.interval(QString::fromLatin1(Rotation)), 8000);
    click(day.console, names::console::loadGroups);
    const int heats = day.heatCount();

    // Groups 1-4: asked for before the 20 s are up, the standings wait for them.
    day.raceToTheEnd(regularTimes());
    expectLastHeatHeld(day, QStringLiteral("Groups 1-4"), heats);
    showStandings(day);
    EXPECT_TRUE(day.view().state().standingsDue);
    expectLastHeatHeld(day, QStringLiteral("Groups 1-4"), heats);
    // The standings pass sets up the tie-breaker meanwhile: it is only "Next".
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));
    const QString tie = textOf(day.console, names::console::programme);
    expectLastHeatHeld(day, QStringLiteral("Groups 1-4"), heats);
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: %1 Heat 1").arg(tie));
    ASSERT_TRUE(day.fireView(LastHeat));
    EXPECT_EQ(pagesInTurn(day),
        (QStringList {
            QStringLiteral("Tigers"), QStringLiteral("Bears"), QStringLiteral("Turtle and Rabbit") }));
    EXPECT_EQ(day.shown(A::heat), QString());

    // The tie-breaker's first heat ends the standings.
    day.race({ { 5, 2450 }, { 6, 2550 } });
    EXPECT_EQ(day.shown(A::programme), tie);
    EXPECT_EQ(day.shown(A::pageTitle), QString());
    ASSERT_TRUE(day.record());
    const int tieHeats = day.heatCount();
    day.raceToTheEnd({ { 5, 2450 }, { 6, 2550 } });

    // The tie-breaker: its least time up passes with nobody asking; the result
    // stays, and the final's first heat shows only as next.
    expectLastHeatHeld(day, tie, tieHeats);
    ASSERT_TRUE(day.fireView(LastHeat));
    expectLastHeatHeld(day, tie, tieHeats);
    ASSERT_TRUE(day.f.fire(names::console::standingsPass));
    EXPECT_EQ(textOf(day.console, names::console::programme), QStringLiteral("OVERALL RACING"));
    expectLastHeatHeld(day, tie, tieHeats);
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: OVERALL RACING Heat 1"));
    EXPECT_FALSE(day.view().state().standingsDue);
    showStandings(day); // at once: the 20 s are up
    EXPECT_EQ(pagesInTurn(day),
        (QStringList {
            QStringLiteral("Tigers"), QStringLiteral("Bears"), QStringLiteral("Turtle and Rabbit") }));

    // The final: its standings, then each group's.
    day.race(regularTimes());
    EXPECT_EQ(day.shown(A::programme), QStringLiteral("OVERALL RACING"));
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(day.heatCount()));
    ASSERT_TRUE(day.record());
    const int finalHeats = day.heatCount();
    day.raceToTheEnd(regularTimes());
    expectLastHeatHeld(day, QStringLiteral("OVERALL RACING"), finalHeats);
    EXPECT_EQ(day.shown(A::deckCaption[0]), QString()) << "nothing after the final";
    showStandings(day);
    expectLastHeatHeld(day, QStringLiteral("OVERALL RACING"), finalHeats);
    ASSERT_TRUE(day.fireView(LastHeat));
    const QStringList finalPages = pagesInTurn(day);
    ASSERT_FALSE(finalPages.isEmpty());
    EXPECT_TRUE(finalPages.front().startsWith(QStringLiteral("Overall"))) << finalPages.front().toStdString();
    EXPECT_TRUE(finalPages.contains(QStringLiteral("Tigers"))) << finalPages.join(u',').toStdString();
}

TEST(AudienceLastHeat, TheOpenClassLastHeatIsHeldThenItsStandingsTurn)
{
    AudienceDay day(QStringLiteral("hd"), AudienceDay::Racers::OpenClass);
    day.windows->control().showDisplay();
    click(day.console, names::console::loadOpenClass);
    const int heats = day.heatCount();
    ASSERT_GT(heats, 1);
    day.raceToTheEnd(regularTimes());
    // Its standings are rewritten after every heat; they still wait for the official.
    expectLastHeatHeld(day, QStringLiteral("Open Class"), heats);
    ASSERT_TRUE(day.fireView(LastHeat));
    expectLastHeatHeld(day, QStringLiteral("Open Class"), heats);
    showStandings(day);
    EXPECT_EQ(pagesInTurn(day),
        (QStringList { QStringLiteral("Open Class"), QStringLiteral("Open Class: Turtle and Rabbit") }));
}

TEST(AudienceLastHeat, TheLeastTimeUpIsASetting)
{
    AudienceDay day(QStringLiteral("hd"));
    day.f.root.write(
        QStringLiteral("system/audience.ini"), "[display]\nlastHeatSeconds=45\nstandingsPageSeconds=12\n");
    // A second view on the same timers, over the same day, reads the settings as it is made.
    DayWork work = day.f.context.work();
    SiteSignals settingsSignals;
    AudienceView view(work, settingsSignals, &day.timers);
    EXPECT_EQ(day.timers.interval(QString::fromLatin1(LastHeat)), 45000);
    EXPECT_EQ(day.timers.interval(QString::fromLatin1(Rotation)), 12000);

    // A value that is no number of seconds: the default, and the window says so.
    day.f.root.write(QStringLiteral("system/audience.ini"), "[display]\nlastHeatSeconds=soon\n");
    const QString note = textOf(&day.windows->control(), names::audienceControl::note);
    EXPECT_TRUE(note.contains(QStringLiteral("lastHeatSeconds is \"soon\""))) << note.toStdString();
    EXPECT_EQ(day.timers.interval(QString::fromLatin1(LastHeat)), 20000);
}

// "Next" lists the heats after the one on the track: once its cars are home,
// while "Record this heat?" is asked, and after it is recorded.
TEST(AudienceLastHeat, NextNeverListsTheHeatOnTheTrack)
{
    AudienceDay day(QStringLiteral("hd"));
    day.windows->control().showDisplay();
    click(day.console, names::console::loadGroups);
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));
    day.f.startHeat();
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));
    EXPECT_FALSE(
        child<QPushButton>(&day.windows->control(), names::audienceControl::showStandings)->isEnabled());
    day.f.report('1', 2500);
    day.f.report('2', 2600);
    day.f.report('3', 2700);
    day.f.tick(2710);
    EXPECT_FALSE(day.slot(A::laneTime, 1).isEmpty()) << "the cars are home";
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));
    EXPECT_EQ(day.shown(A::deckCaption[1]), QStringLiteral("Next: Heat 3"));
    day.f.report('*', 2800);
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));
    ASSERT_TRUE(day.record());
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 1 of %1").arg(day.heatCount()));
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 2"));

    // Heat 2 with three equal times is asked about.
    day.f.startHeat();
    for (const char lane : { '1', '2', '3' })
        day.f.report(lane, 2600);
    day.f.tick(2610);
    day.f.report('*', 2700);
    ASSERT_TRUE(child<QWidget>(day.console, names::question::panel)->isVisible());
    EXPECT_EQ(textOf(day.console, names::question::text), QStringLiteral("Record this heat?"));
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 2 of %1").arg(day.heatCount()));
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 3"));
    EXPECT_EQ(day.shown(A::deckCaption[1]), QStringLiteral("Next: Heat 4"));
    expectNothingCut(day.display(), "asked");
    // Not recorded: it is raced again, so its times go and it is no "Next" either.
    click(day.console, names::question::choice4); // "Do not record"
    EXPECT_EQ(day.slot(A::laneTime, 1), QString());
    EXPECT_EQ(day.shown(A::heat), QStringLiteral("Heat 2 of %1").arg(day.heatCount()));
    EXPECT_EQ(day.shown(A::deckCaption[0]), QStringLiteral("Next: Heat 3"));
}

// A value in audience.ini that is not a number of seconds: the default, and the official is told.
TEST(AudienceSettings, SecondsThatCannotBeReadGiveTheDefaultAndSaySo)
{
    struct Case {
        const char *value;
        int seconds;
        bool problem;
    };
    const Case cases[] = { { "30", 30, false }, { " 5 ", 5, false }, { "abc", 20, true }, { "0", 20, true },
        { "-3", 20, true }, { "99999", 20, true }, { "2.5", 20, true }, { nullptr, 20, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        TestRoot root;
        root.write(QStringLiteral("system/audience.ini"),
            c.value ? QByteArray("[display]\nlastHeatSeconds=") + c.value + "\n" : QByteArray("[display]\n"));
        const AudienceSettingsRead read = readAudienceSettingsChecked(root.root());
        EXPECT_EQ(read.settings.lastHeatSeconds, c.seconds);
        EXPECT_EQ(read.settings.pageSeconds, AudienceSettings::DefaultPageSeconds);
        EXPECT_EQ(read.problems.size(), c.problem ? 1 : 0) << read.problems.join(u'\n').toStdString();
        if (c.problem) {
            EXPECT_TRUE(read.problems.front().contains(QStringLiteral("lastHeatSeconds")));
        }
    }
}

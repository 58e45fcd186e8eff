// The audience model without a window: fed through its slots as the console
// (and later the racing day) feeds it, with the heat played on a console model.

#include "event/audience/AudienceView.h"
#include "event/console/ConsoleTimers.h"
#include "event/console/RaceConsole.h"
#include "event/core/DayWork.h"
#include "event/day/SiteSignals.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;
using hb::test::ManualTimerSource;
using T = hb::ConsoleTimer;
using Stage = AudienceState::Stage;
using Scene = AudienceState::Scene;

namespace {

class AudienceViewTest : public ::testing::Test {
protected:
    AudienceViewTest()
    {
        root.seed();
        root.write(QStringLiteral("system/patrol_info.dat"),
            "\"ANN\",\"1\",1\r\n\"BOB\",\"2\",1\r\n\"CY\",\"3\",1\r\n");
        context.root = root.root();
        context.clock = &clock;
        context.site.groupNames[0] = QStringLiteral("Tigers");
        context.site.placeLine = QStringLiteral("Hall of the Pines");
        console = std::make_unique<RaceConsole>(context.state, context.root, clock, consoleTimers);
        console->setSettings({});
        view = std::make_unique<AudienceView>(context, settingsSignals, &viewTimers);
        view->watch(console.get());
    }

    void show(int current)
    {
        QList<AudienceHeat> heats;
        for (int k = current; k <= 3; ++k)
            heats.append(heat(k));
        view->programmeShown(QStringLiteral("Groups 1-4"), current, 3, heats);
        const AudienceHeat h = heat(current);
        console->heat().setEntrants(h.entrants[0], h.entrants[1], h.entrants[2]);
    }
    static AudienceHeat heat(int k)
    {
        const QString a = QStringLiteral("ANN - 1"), b = QStringLiteral("BOB - 2"),
                      c = QStringLiteral("CY - 3");
        const std::array<std::array<QString, 3>, 3> lanes { { { a, b, c }, { b, c, a }, { c, a, b } } };
        return AudienceHeat { k, lanes[size_t(k - 1)] };
    }
    void toGreen()
    {
        console->startHeat();
        clock.advanceMs(500);
        ASSERT_TRUE(consoleTimers.fire(timerName(T::StartLights)));
        clock.advanceMs(500);
        ASSERT_TRUE(consoleTimers.fire(timerName(T::StartLights)));
        greenMs = clock.monotonicMs();
    }
    void report(char c, int msAfterGreen)
    {
        clock.advanceMs(greenMs + msAfterGreen - clock.monotonicMs());
        console->characterReceived(c, clock.monotonicNs());
    }
    const AudienceState &s() const { return view->state(); }

    test::TestRoot root;
    test::FakeClock clock;
    DayWork context;
    SiteSignals settingsSignals;
    ManualTimerSource consoleTimers;
    ManualTimerSource viewTimers;
    std::unique_ptr<RaceConsole> console;
    std::unique_ptr<AudienceView> view;
    std::int64_t greenMs = 0;
};

} // namespace

TEST_F(AudienceViewTest, AHeatFromReadyToItsResultKeptUntilTheNextStarts)
{
    EXPECT_EQ(s().scene, Scene::Waiting);
    EXPECT_EQ(s().siteTitle, QStringLiteral("Hall of the Pines"));
    show(1);
    EXPECT_EQ(s().scene, Scene::Racing);
    EXPECT_EQ(s().stage, Stage::Ready);
    EXPECT_EQ(s().programmeTitle, QStringLiteral("Groups 1-4"));
    EXPECT_EQ(s().groupTitle, QStringLiteral("Tigers"));
    EXPECT_EQ(s().heatCaption, QStringLiteral("Heat 1 of 3"));
    // Lane 3 on the left.
    EXPECT_EQ(s().lanes[0].lane, 3);
    EXPECT_EQ(s().lanes[0].name, QStringLiteral("CY"));
    EXPECT_EQ(s().lanes[0].carNumber, QStringLiteral("3"));
    ASSERT_EQ(s().onDeck.size(), 2u);
    EXPECT_EQ(s().onDeck[0].caption, QStringLiteral("Next: Heat 2"));
    EXPECT_EQ(s().onDeck[0].lanes[2].name, QStringLiteral("BOB")); // heat 2's lane 1

    toGreen();
    EXPECT_EQ(s().stage, Stage::Running);
    EXPECT_TRUE(s().lights.green);
    report('2', 2500);
    clock.advanceMs(10);
    ASSERT_TRUE(consoleTimers.fire(timerName(T::RaceClock))); // the console's WINNER comes on the next tick
    const AudienceLane &lane2 = s().lanes[1];
    EXPECT_EQ(lane2.time, QStringLiteral("2.50"));
    EXPECT_EQ(lane2.place, QStringLiteral("1st"));
    EXPECT_EQ(lane2.speed, QStringLiteral("218.2 mph"));
    EXPECT_TRUE(lane2.winner);
    EXPECT_EQ(s().lanes[0].time, QString());
    report('1', 2600);
    report('3', 2700);
    report('*', 2800);
    ASSERT_TRUE(consoleTimers.fire(timerName(T::RecordRegularHeat)));
    view->heatRecorded(outcomeOf(ConsoleOutcome::Kind::NextHeatReady));
    show(2);
    // The result stays, with the next two heats on deck.
    EXPECT_EQ(s().stage, Stage::Result);
    EXPECT_EQ(s().heatCaption, QStringLiteral("Heat 1 of 3"));
    EXPECT_EQ(s().lanes[0].place, QStringLiteral("3rd"));
    ASSERT_EQ(s().onDeck.size(), 2u);
    EXPECT_EQ(s().onDeck[0].caption, QStringLiteral("Next: Heat 2"));
    EXPECT_EQ(s().onDeck[1].caption, QStringLiteral("Next: Heat 3"));

    // Results hidden: times only.
    view->setResultsHidden(true);
    for (const AudienceLane &l : s().lanes) {
        EXPECT_FALSE(l.time.isEmpty());
        EXPECT_TRUE(l.place.isEmpty() && l.speed.isEmpty() && !l.winner);
    }
    view->setResultsHidden(false);
    view->setLaneOrder(AudienceView::LaneOrder::Lane1Left);
    EXPECT_EQ(s().lanes[0].lane, 1);
    EXPECT_EQ(s().lanes[0].place, QStringLiteral("2nd"));

    // The next heat starts: the result makes way.
    console->startHeat();
    EXPECT_EQ(s().stage, Stage::Lights);
    EXPECT_TRUE(s().lights.red);
    EXPECT_EQ(s().heatCaption, QStringLiteral("Heat 2 of 3"));
    EXPECT_EQ(s().lanes[0].time, QString());
    EXPECT_EQ(s().lanes[0].name, QStringLiteral("BOB"));
    ASSERT_EQ(s().onDeck.size(), 1u);
    EXPECT_EQ(s().onDeck[0].caption, QStringLiteral("Next: Heat 3"));
}

// Between two heats of a programme the official may show its standings as
// they stand, at once; the next heat's start ends them.
TEST_F(AudienceViewTest, StandingsShownBetweenHeatsGoWhenTheNextHeatStarts)
{
    show(2);
    EXPECT_TRUE(view->showStandings());
    EXPECT_FALSE(s().standingsDue);
    EXPECT_EQ(s().scene, Scene::Standings);
    ASSERT_TRUE(s().page); // nobody has six heats yet: the Turtle and the Rabbit only
    EXPECT_EQ(s().page->title, QStringLiteral("Turtle and Rabbit"));
    console->startHeat();
    EXPECT_EQ(s().scene, Scene::Racing);
    EXPECT_EQ(s().heatCaption, QStringLiteral("Heat 2 of 3"));
}

TEST_F(AudienceViewTest, TheEndOfAProgrammeHoldsItsLastHeatThenTurnsToItsStandings)
{
    show(3);
    int changes = 0;
    QObject::connect(view.get(), &AudienceView::changed, [&] { ++changes; });
    view->heatRecorded(programmeComplete(Programme::Groups14));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(s().scene, Scene::Racing);
    EXPECT_TRUE(s().lastHeatHeld);
    EXPECT_EQ(s().heatCaption, QStringLiteral("Heat 3 of 3"));
    EXPECT_TRUE(s().onDeck.empty()) << "the programme's heats are all raced";
    const QString lastHeat = QString::fromLatin1(AudienceView::LastHeatTimer);
    EXPECT_TRUE(viewTimers.isRunning(lastHeat));

    // Asked for early, the standings wait for the last heat's least time up.
    EXPECT_TRUE(view->showStandings());
    EXPECT_TRUE(s().standingsDue);
    EXPECT_EQ(s().scene, Scene::Racing);
    ASSERT_TRUE(viewTimers.fire(lastHeat));
    EXPECT_EQ(s().scene, Scene::Standings);
    EXPECT_FALSE(s().standingsDue);
    ASSERT_TRUE(s().page);
    EXPECT_EQ(s().page->kind, AudiencePage::Kind::Standings);
    EXPECT_TRUE(s().page->provisional);
    view->setResultsHidden(true);
    EXPECT_FALSE(s().page);
    EXPECT_EQ(s().hiddenNote, QStringLiteral("Results at the awards"));
    view->setResultsHidden(false);
    view->standingsPassRan(std::nullopt);
    EXPECT_FALSE(s().page->provisional);
    // The next programme on the console changes nothing until its first heat starts.
    show(1);
    EXPECT_EQ(s().scene, Scene::Standings);
    console->startHeat();
    EXPECT_EQ(s().scene, Scene::Racing);
    EXPECT_EQ(s().stage, Stage::Lights);
    EXPECT_FALSE(s().lastHeatHeld);
    EXPECT_FALSE(view->showStandings()) << "not while a heat is on the track";
}

// The live warning on the race console, with its problems (after a recorded
// heat, never during one, once per lane), and on the Control Panel.

#include "event/stats/MadeUpDay.h"
#include "ui/ControlNames.h"
#include "ui/ControlPanel.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

const QString Warning = QStringLiteral(
    "Groups 1-4: Lane 2 has been slower by 0.03 s on the same cars: check its sensor and its track joint");

// The made-up day's 45 racers in the registry and rosters, as set up before racing.
void registerRacers(ConsoleFixture &f)
{
    f.writeRegistry(12, 11, 11, 11);
    f.buildRosters();
}

// A 45-car day with lane 2 0.03 s slow, recorded up to heat `heats`.
SimulatedDay writeSlowLaneDay(ConsoleFixture &f, int heats)
{
    registerRacers(f);
    DayPlan plan;
    plan.cars = 45;
    plan.seed = 7;
    plan.laneBias = { 0, 0.03, 0 };
    const SimulatedDay day = simulateDay(plan);
    SimulatedDay raced = day;
    raced.outcomes.resize(size_t(heats));
    EXPECT_TRUE(writeMadeUpDay(f.root.root(), raced));
    return day;
}

// The heat on the console raced as the made-up day has it: the lanes home in
// the order and at the times of its outcome.
void raceHeat(ConsoleFixture &f, const HeatOutcome &heat)
{
    f.startHeat();
    std::array<int, 3> order { 0, 1, 2 };
    std::array<int, 3> ms {};
    for (size_t i = 0; i < 3; ++i)
        ms[i] = int(std::lround(heat.lanes[i].time.toDouble() * 1000));
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ms[size_t(a)] < ms[size_t(b)]; });
    for (int lane : order) {
        f.tick(ms[size_t(lane)]);
        f.report(char('1' + lane), ms[size_t(lane)] + 1);
    }
    f.tick(ms[size_t(order[2])] + 5);
    f.report('*', ms[size_t(order[2])] + 100);
}

TEST(TrackWarning, TheConsoleSaysItAfterARecordedHeatAndOnlyOnce)
{
    ConsoleFixture f;
    const SimulatedDay day = writeSlowLaneDay(f, 60);
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    auto *problems = child<QLabel>(w, names::console::problems);
    EXPECT_FALSE(w->problemText().contains(Warning));
    // Heat 1 raced again: during the heat nothing is said.
    raceHeat(f, day.outcomes[0]);
    EXPECT_FALSE(w->problemText().contains(Warning));
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_TRUE(problems->isVisible());
    EXPECT_EQ(w->problemText(), Warning);
    // The next heat adds nothing: the lane was said for this programme.
    raceHeat(f, day.outcomes[1]);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(w->problemText(), Warning);
}

TEST(TrackWarning, AFairDaySaysNothing)
{
    ConsoleFixture f;
    registerRacers(f);
    DayPlan plan;
    plan.cars = 45;
    SimulatedDay day = simulateDay(plan);
    SimulatedDay raced = day;
    raced.outcomes.resize(60);
    ASSERT_TRUE(writeMadeUpDay(f.root.root(), raced));
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    raceHeat(f, day.outcomes[0]);
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(w->problemText(), QString());
}

TEST(TrackWarning, TheControlPanelShowsItWhenOpened)
{
    ConsoleFixture f;
    {
        ControlPanel panel(f.context, std::make_unique<FakeLink>());
        panel.show();
        EXPECT_FALSE(child<QLabel>(&panel, names::controlPanel::trackWarning)->isVisible());
    }
    writeSlowLaneDay(f, 60);
    ControlPanel panel(f.context, std::make_unique<FakeLink>());
    panel.show();
    auto *warning = child<QLabel>(&panel, names::controlPanel::trackWarning);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), Warning);
}

} // namespace
